// The REGRESSION DATA step's way into the validity report window.
#include "calibration/curvefit.h"
#include "mainwindow/formevalreg_ui.h"
#include "mainwindow/eventhook_ui.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/pictures_ui.h"

#include <QLabel>

void TGraf::CreateEvalRegImage() {
    ImageEvalReg = new QLabel(Panel_step6);
    ImageEvalReg->setObjectName(QStringLiteral("ImageEvalReg"));
    ImageEvalReg->setGeometry(630, 470, 32, 32);
    ImageEvalReg->setPixmap(Picture(QStringLiteral("icon_evalreg"), QSize(32, 32)));
    ImageEvalReg->setCursor(Qt::PointingHandCursor);
    HookClick(ImageEvalReg, [this] { ImageEvalRegClick(ImageEvalReg); });
}

void TGraf::ImageEvalRegClick(QObject*) {
    if (!FormEvalReg) return;
    FormEvalReg->SetSource([this] { return CalibrationGrid(); }, &prompts());
    FormEvalReg->setWindowState(FormEvalReg->windowState() & ~Qt::WindowMinimized);
    // Already visible: only restored and raised; a hidden window is shown anew and rewritten.
    FormEvalReg->show();
    FormEvalReg->raise();
    FormEvalReg->activateWindow();
}
