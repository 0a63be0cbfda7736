// The calibration grid without its widget: headings by kind and the curve-file commands through
// scripted prompts.
#include "calibration/curvecommands.h"
#include "calibration/curvegrid.h"
#include "platform/textfile.h"
#include "support/scriptedprompts.h"
#include "texts/messagetable.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Kinds 2 and 3 share one heading pair, and kinds outside 1 to 4 (here 0 and -1) get (0, 0).
TEST(CalibrationGrid, HeadingSlotsByKind) {
    EXPECT_EQ(KindHeadingSlots(0), std::make_pair(0, 0));
    EXPECT_EQ(KindHeadingSlots(1), std::make_pair(48, 49));
    EXPECT_EQ(KindHeadingSlots(2), std::make_pair(48, 50));
    EXPECT_EQ(KindHeadingSlots(3), std::make_pair(48, 50));
    EXPECT_EQ(KindHeadingSlots(4), std::make_pair(52, 0));
    EXPECT_EQ(KindHeadingSlots(-1), std::make_pair(0, 0));
}

TEST(CalibrationGrid, CurveFileCommands) {
    // The final checks compare logged message text, so the built-in message table is loaded first.
    UseBuiltInMessages();
    QTemporaryDir dir;
    TCalibrationGrid grid;
    for (int i = 0; i < 5; ++i)
        grid.Rows[i] = {QString::number(i + 1), "", QString::number(2 * i + 1), ""};
    ScriptedPrompts prompts;
    EXPECT_FALSE(SaveCurveCommand(grid, prompts)); // cancelled
    prompts.fileNames << dir.filePath("points");
    ASSERT_TRUE(SaveCurveCommand(grid, prompts));
    // The save adds the ".vcv" extension to the name it is given, so the file is read back under
    // that name.
    const QString path = dir.filePath("points.vcv");
    QString text;
    ASSERT_TRUE(ReadTextFile(path, text));
    EXPECT_EQ(SplitLines(text).size(), 23);
    // An existing file: replaced only after Yes.
    grid.Rows[0][0] = "9";
    // Each save takes one queued file name and one answer. No leaves the file as it is and the
    // save returns false, while Yes replaces it.
    prompts.fileNames << path << path;
    prompts.answers << TAnswer::No << TAnswer::Yes;
    EXPECT_FALSE(SaveCurveCommand(grid, prompts));
    EXPECT_TRUE(SaveCurveCommand(grid, prompts));
    prompts.fileNames << path;
    const std::optional<TCurveFileData> file = OpenCurveCommand(prompts);
    ASSERT_TRUE(file);
    // The "9" read back shows that only the save answered Yes wrote the file.
    EXPECT_EQ(file->Rows[0][0], "9");
    // A file that cannot be written or read: its message, nothing else.
    prompts.log.clear();
    // The first name lies in a directory that was never created, and the second names a file that
    // was never written.
    prompts.fileNames << dir.filePath("missing/points.vcv") << dir.filePath("none.vcv");
    EXPECT_FALSE(SaveCurveCommand(grid, prompts));
    EXPECT_FALSE(OpenCurveCommand(prompts));
    // Each failing command leaves two entries, with its error message second.
    ASSERT_EQ(prompts.log.size(), 4);
    EXPECT_TRUE(prompts.log[1].startsWith("error: Cannot create file")) << prompts.log[1].toStdString();
    EXPECT_TRUE(prompts.log[3].startsWith("error: Cannot open file")) << prompts.log[3].toStdString();
}

} // namespace
