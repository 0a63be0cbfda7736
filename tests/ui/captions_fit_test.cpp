// Every caption fits its control in every shipped language: each module is applied, the windows
// are walked through every step and distribution page, and each caption a user can see is
// measured with its control's font against the room the control gives it, the containers it
// sits in and the controls around it.
#include "shellfixture.h"

#include "controls/ashyperbtn.h"
#include "controls/aspagepanel.h"
#include "controls/memo.h"
#include "controls/wrapcheckbox.h"
#include "mainwindow/applylanguage_ui.h"
#include "mainwindow/formvalores_ui.h"
#include "mainwindow/stringgrid_ui.h"
#include "engine/types.h"
#include "texts/defaultlanguage.h"
#include "texts/shippedmodules.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QtTest>
#include <functional>

namespace {

// A caption as drawn: its text, where it is drawn and the room its control gives it, both in
// the coordinates of `control`.
struct TCaption {
    QWidget* control;
    QString name;
    QString text;
    QRect drawn;
    QRect room;
};

QRect Aligned(QWidget* w, Qt::Alignment alignment, QSize size, QRect room) {
    return QStyle::alignedRect(w->layoutDirection(), alignment, size, room);
}

QSize TextSize(const QFont& font, const QString& text) {
    return QFontMetrics(font).size(Qt::TextShowMnemonic, text);
}

QSize WrappedSize(const QFont& font, const QString& text, int width) {
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap | Qt::TextShowMnemonic, text)
        .size();
}

void LabelCaption(QLabel* label, std::vector<TCaption>& out) {
    if (label->text().isEmpty()) return;
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    QSize size = TextSize(label->font(), label->text());
    if (label->wordWrap()) size = QSize(room.width(), label->heightForWidth(label->width()));
    out.push_back({label, label->objectName(), label->text(),
                   Aligned(label, label->alignment(), size, room), room});
}

void ButtonCaption(QAbstractButton* button, std::vector<TCaption>& out) {
    if (button->text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    Qt::Alignment alignment = Qt::AlignCenter;
    if (qobject_cast<QCheckBox*>(button)) {
        contents = QStyle::SE_CheckBoxContents;
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (qobject_cast<QRadioButton*>(button)) {
        contents = QStyle::SE_RadioButtonContents;
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    QRect room = button->style()->subElementRect(contents, &option, button);
    if (contents == QStyle::SE_PushButtonContents) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        room.adjust(margin / 2, 0, -margin / 2, 0);
    }
    // A box that wraps its caption takes the lines it needs.
    const QSize size = qobject_cast<TWrapCheckBox*>(button)
                           ? WrappedSize(button->font(), button->text(), room.width())
                           : TextSize(button->font(), button->text());
    out.push_back({button, button->objectName(), button->text(),
                   Aligned(button, alignment, size, room), room});
}

// The bitmap button centres its caption in a box its offsets move and widen. A mark drawn in
// its picture (the run button's play sign, ending at x = 27) is no room for the caption.
void HyperCaption(TAsHyperBtn* button, std::vector<TCaption>& out) {
    if (button->Caption().isEmpty()) return;
    const QRect r = button->rect();
    const int dx = button->CaptionXMoved(), dy = button->CaptionYMoved();
    const QRect box(r.left() + dx, r.top() + dy, r.width() + dx, r.height() + dy);
    const int mark = button->objectName() == QLatin1String("AsHyperBtn1") ? 30 : 0;
    const QRect room = r.adjusted(std::max({0, dx, mark}), 0, 0, 0);
    out.push_back({button, button->objectName(), button->Caption(),
                   Aligned(button, Qt::AlignCenter,
                           TextSize(button->font(), button->Caption()), box),
                   room});
}

// Every item of a list, as its field shows the chosen one.
void ListCaptions(QComboBox* list, std::vector<TCaption>& out) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    const QRect room = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, list);
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->itemText(i);
        if (text.isEmpty()) continue;
        out.push_back({list, QStringLiteral("%1[%2]").arg(list->objectName()).arg(i), text,
                       Aligned(list, Qt::AlignLeft | Qt::AlignVCenter,
                               TextSize(list->font(), text), room),
                       room});
    }
}

// The grid's headings (its fixed row) within their cells and the grid's viewport.
void GridCaptions(TStringGrid* grid, std::vector<TCaption>& out) {
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QRect viewport = grid->viewport()->geometry();
    for (int row = 0; row < grid->FixedRows(); ++row)
        for (int col = 0; col < grid->ColCount(); ++col) {
            const QTableWidgetItem* item = grid->item(row, col);
            if (!item || item->text().trimmed().isEmpty() || grid->isColumnHidden(col)) continue;
            const QRect cell = grid->visualItemRect(item).translated(viewport.topLeft());
            const QRect room = cell.adjusted(margin, 0, -margin, 0).intersected(viewport);
            if (room.isEmpty()) continue;
            const QVariant chosen = item->data(Qt::FontRole);
            const QFont font = chosen.isValid() ? chosen.value<QFont>() : grid->font();
            const QSize size = grid->wordWrap()
                                   ? WrappedSize(font, item->text(), room.width())
                                   : TextSize(font, item->text());
            const auto alignment = Qt::Alignment(item->textAlignment());
            out.push_back({grid, QStringLiteral("%1[%2,%3]").arg(grid->objectName()).arg(col).arg(row),
                           item->text(),
                           Aligned(grid, alignment ? alignment : Qt::AlignLeft | Qt::AlignVCenter,
                                   size, cell.adjusted(margin, 0, -margin, 0)),
                           room});
        }
}

std::vector<TCaption> CaptionsOf(QWidget* w) {
    std::vector<TCaption> out;
    if (auto* label = qobject_cast<QLabel*>(w))
        LabelCaption(label, out);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        ButtonCaption(button, out);
    else if (auto* hyper = qobject_cast<TAsHyperBtn*>(w))
        HyperCaption(hyper, out);
    else if (auto* list = qobject_cast<QComboBox*>(w))
        ListCaptions(list, out);
    else if (auto* grid = qobject_cast<TStringGrid*>(w))
        GridCaptions(grid, out);
    return out;
}

// Controls whose face hides what lies under them: a caption running into one is cut.
bool IsSolid(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    return w->autoFillBackground() || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const TAsHyperBtn*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w);
}

// The part of a solid control that covers: a label's text, any other control whole.
QRect FaceOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
        const std::vector<TCaption> captions = CaptionsOf(label);
        if (!captions.empty()) return captions.front().drawn.intersected(label->rect());
    }
    return w->rect();
}

QRect InWindow(QWidget* w, QRect r) {
    return QRect(w->mapTo(w->window(), r.topLeft()), r.size());
}

QString Show(QRect r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// True when `a` is painted over `b` (neither contains the other).
bool IsAbove(const QWidget* a, const QWidget* b) {
    std::vector<const QWidget*> chainA, chainB;
    for (const QWidget* p = a; p; p = p->parentWidget())
        chainA.insert(chainA.begin(), p);
    for (const QWidget* p = b; p; p = p->parentWidget())
        chainB.insert(chainB.begin(), p);
    size_t i = 0;
    while (i < chainA.size() && i < chainB.size() && chainA[i] == chainB[i])
        ++i;
    if (i == 0 || i == chainA.size() || i == chainB.size()) return false;
    const QObjectList& order = chainA[i - 1]->children();
    return order.indexOf(chainA[i]) > order.indexOf(chainB[i]);
}

bool Related(const QWidget* a, const QWidget* b) {
    return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
}

// Overlaps the design means: a caption of blanks that holds a box, a letter with its subscript.
bool MeantToOverlap(const QString& a, const QString& b) {
    static const QSet<QString> pairs = {
        "LabelIncluderesiduals|CheckBoxResiduals", "LabelNPooled1|LabelNPooled2",
        "LabelNPooled3|LabelNPooled4",             "Label4|Label2",
        "Label14|Label16",                         "LabelUdelaCurva|RadioButton10",
    };
    return pairs.contains(a + u'|' + b) || pairs.contains(b + u'|' + a);
}

// Every caption of `window` a user sees now that does not fit; one line each.
QStringList CutCaptions(QWidget* window) {
    QList<QWidget*> shown;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && !w->window()->isHidden() && w->window() == window) shown.append(w);
    QStringList cut;
    for (QWidget* control : shown) {
        const QRect whole = InWindow(control, control->rect());
        // Hidden under a solid control painted over it (closed options, a covered page).
        const bool covered = std::any_of(shown.begin(), shown.end(), [&](QWidget* other) {
            return !Related(control, other) && other->autoFillBackground() &&
                   IsAbove(other, control) && InWindow(other, other->rect()).contains(whole);
        });
        if (covered) continue;
        for (const TCaption& c : CaptionsOf(control)) {
            const QString what = QStringLiteral("%1 \"%2\"").arg(c.name, c.text);
            if (!c.room.contains(c.drawn))
                cut << QStringLiteral("%1 needs %2x%3 px, has %4x%5")
                           .arg(what)
                           .arg(c.drawn.width())
                           .arg(c.drawn.height())
                           .arg(c.room.width())
                           .arg(c.room.height());
            QRect drawn = c.drawn.intersected(c.room);
            for (QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget())
                if (!InWindow(p, p->rect()).contains(InWindow(control, drawn)))
                    cut << QStringLiteral("%1 runs out of %2 (%3 in %4)")
                               .arg(what, p->objectName(), Show(InWindow(control, drawn)),
                                    Show(InWindow(p, p->rect())));
            const QRect ink = InWindow(control, drawn);
            for (QWidget* other : shown) {
                if (Related(control, other) || !IsSolid(other)) continue;
                if (MeantToOverlap(control->objectName(), other->objectName())) continue;
                const QRect face = InWindow(other, FaceOf(other));
                if (!face.intersects(ink)) continue;
                // A picture or panel the caption sits on is its background.
                if (!IsAbove(other, control) && face.contains(whole)) continue;
                cut << QStringLiteral("%1 runs into %2").arg(what, other->objectName());
            }
        }
    }
    return cut;
}

QString ModulePath(const QString& file) {
    return QDir(LanguageModulesFolder()).filePath(file);
}

} // namespace

class CaptionsFitTest : public QObject {
    Q_OBJECT

private slots:
    void everyCaptionFitsInEveryLanguage_data();
    void everyCaptionFitsInEveryLanguage();
};

void CaptionsFitTest::everyCaptionFitsInEveryLanguage_data() {
    QTest::addColumn<QString>("module");
    for (const QString& file : ShippedModuleFiles())
        QTest::newRow(qPrintable(file.section(u'_', 0, 0))) << file;
}

void CaptionsFitTest::everyCaptionFitsInEveryLanguage() {
    QFETCH(QString, module);
    TShellFixture f;
    TGraf& g = f.graf();
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QVERIFY(ApplyLanguage(ModulePath(module)));

    // Each cut caption once, with the first view that shows it.
    QStringList cut;
    QSet<QString> seen;
    const auto check = [&](const QString& view, QWidget* window) {
        for (const QString& line : CutCaptions(window))
            if (!seen.contains(line)) {
                seen.insert(line);
                cut << view + QStringLiteral(": ") + line;
            }
    };
    const auto& steps = g.MenuItems();
    const auto everyStep = [&](const QString& state) {
        for (size_t i = 0; i < steps.size(); ++i) {
            g.LA_S1Click(steps[i].sub);
            check(QStringLiteral("step %1%2").arg(i + 1).arg(state), &g);
        }
    };
    everyStep(QString());

    // A quantity chosen on step 3: its name stands beside the "Component" caption.
    g.Memo1->setPlainText(QStringLiteral("L=Ls+d"));
    g.ButtonactualizClick(g.Buttonactualiz);
    g.LA_S1Click(steps[2].sub);
    g.AsStringGrid2->SetRow(2);
    QCOMPARE(g.Label17->text(), QStringLiteral("Ls"));
    check(QStringLiteral("step 3 quantity"), &g);

    // Every distribution page, with its options open and their entries shown.
    g.LA_S1Click(steps[2].sub);
    for (int code = 0; code < g.AsPagePanel1->count(); ++code) {
        g.AsPagePanel1->setCurrentIndex(code);
        const QString page = QStringLiteral("page %1").arg(code);
        check(page, &g);
        if (code == DistCode::Normal) {
            g.LabelShowAdvClick(g.LabelShowAdv);
            for (QCheckBox* box : {g.CheckBoxNReliability, g.CheckBoxNdf, g.CheckBoxNPooled})
                box->setChecked(true);
            check(page + QStringLiteral(" options"), &g);
            g.CheckBoxUseReport->setChecked(true);
            check(page + QStringLiteral(" certificate"), &g);
        } else if (code == DistCode::Rectangular) {
            g.LabelShowAdvClick(g.LabelRShowAdv);
            for (QCheckBox* box : {g.CheckBoxRReliability, g.CheckBoxRdf})
                box->setChecked(true);
            check(page + QStringLiteral(" options"), &g);
        } else if (code == DistCode::Experimental) {
            g.CheckBoxPooled->setChecked(true);
            check(page + QStringLiteral(" pooled"), &g);
        }
    }

    // The calibration grid's headings for every kind of uncertainty.
    g.LA_S1Click(steps[5].sub);
    for (int kind = 1; kind < g.ComboBox3->count(); ++kind) {
        for (QComboBox* list : {g.ComboBox3, g.ComboBox4}) {
            const QSignalBlocker blocker(list);
            list->setCurrentIndex(kind);
        }
        g.ShowCalibrationHeadings();
        check(QStringLiteral("step 6 kind %1").arg(kind), &g);
    }

    // The buttons' other captions: correlation and curve connected.
    g.AsHyperBtnCorrelacionar->SetButtonOn(true);
    g.connectregbutton->SetButtonOn(true);
    QVERIFY(ApplyLanguage(ModulePath(module)));
    everyStep(QStringLiteral(" (on)"));

    // The readings window in each of its reading modes.
    const std::array<QRadioButton*, 5> modes = {g.RadioButton1, g.RadioButton2, g.RadioButton3,
                                                g.RadioButton4, g.RadioButton5};
    FormValores->SetSource({g.SpinEdit2, modes, g.Label17, g.MemoValues});
    for (QRadioButton* mode : modes) {
        mode->setChecked(true);
        FormValores->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormValores));
        check(QStringLiteral("readings ") + mode->objectName(), FormValores);
        FormValores->hide();
    }
    for (const QString& line : cut)
        qInfo().noquote() << line;
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 cut captions").arg(cut.size())));
}

QTEST_MAIN(CaptionsFitTest)
#include "captions_fit_test.moc"
