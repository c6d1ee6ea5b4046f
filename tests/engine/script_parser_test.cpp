/*
 * Table-driven checks of the script grammar, from single lines up to whole texts. ParseScriptLine
 * gives a command, an error or neither, and ParseScript applies the same grammar to a whole text
 * while keeping line numbers for its messages. Each table pairs an input with the command or the
 * error text it must give, and SCOPED_TRACE names the row that failed. No world is built here,
 * because parsing yields plain values that compare with ==.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/host/script_parser.h"

namespace engine {
// Readable failures for the command variant.
void PrintTo(const ScriptCommand& command, std::ostream* out) { *out << "command #" << command.index(); }
}  // namespace engine

namespace {

using engine::ParseScript;
using engine::ParseScriptLine;
using engine::PointerPhase;
using engine::ScriptCommand;

// The rows also fix how words are split. Tabs and repeated spaces separate numbers, while tap, key
// and screenshot keep the spaces inside their one argument. The until command splits at the first
// '=', so "a=b=c 1" gives field a, value "b=c" and a timeout of 1.
TEST(ScriptParser, ReadsEveryCommand) {
  struct Case {
    const char* line;
    // Equality needs the same kind of command and equal fields, so a wait of 2 real seconds does
    // not match one of 2 game seconds.
    ScriptCommand expected;
  };
  // The suffix picks the kind of wait: none for whole frames, "s" for game seconds (false) and
  // "rs" for real seconds (true). A missing until timeout becomes kDefaultTimeout, but a missing
  // bot timeout stays empty.
  const Case cases[] = {
      {"down 10 20", engine::PointerCommand{PointerPhase::Down, {10.0f, 20.0f}}},
      {"move 0 0", engine::PointerCommand{PointerPhase::Move, {0.0f, 0.0f}}},
      {"up 719.5 1279", engine::PointerCommand{PointerPhase::Up, {719.5f, 1279.0f}}},
      {"  down\t1   2  ", engine::PointerCommand{PointerPhase::Down, {1.0f, 2.0f}}},
      {"drag 100 900 600 300 0.5", engine::DragCommand{{100.0f, 900.0f}, {600.0f, 300.0f}, 0.5}},
      {"drag 1 2 3 4 0", engine::DragCommand{{1.0f, 2.0f}, {3.0f, 4.0f}, 0.0}},
      {"tap Screen/Child/Button", engine::TapCommand{"Screen/Child/Button"}},
      {"tap Menu Screen/Play Button", engine::TapCommand{"Menu Screen/Play Button"}},
      {"key Escape", engine::KeyCommand{"Escape"}},
      {"key Left Shift", engine::KeyCommand{"Left Shift"}},
      {"wait 30", engine::WaitFramesCommand{30}},
      {"wait 0", engine::WaitFramesCommand{0}},
      {"wait 1.5s", engine::WaitSecondsCommand{1.5, false}},
      {"wait 2rs", engine::WaitSecondsCommand{2.0, true}},
      {"wait 0s", engine::WaitSecondsCommand{0.0, false}},
      {"until gameState=Game 10", engine::UntilCommand{"gameState", "Game", 10.0}},
      {"until gameState=Game", engine::UntilCommand{"gameState", "Game", engine::UntilCommand::kDefaultTimeout}},
      {"until level=", engine::UntilCommand{"level", "", engine::UntilCommand::kDefaultTimeout}},
      {"until a=b=c 1", engine::UntilCommand{"a", "b=c", 1.0}},
      {"state", engine::StateCommand{}},
      {"bot win", engine::BotCommand{engine::BotGoal::Win, std::nullopt}},
      {"bot die 20", engine::BotCommand{engine::BotGoal::Die, 20.0}},
      {"bot checkpoint 30", engine::BotCommand{engine::BotGoal::Checkpoint, 30.0}},
      {"screenshot shots/menu.png", engine::ScreenshotCommand{"shots/menu.png"}},
      {"screenshot My Shot.PNG", engine::ScreenshotCommand{"My Shot.PNG"}},
      {"quit", engine::QuitCommand{}},
      {"wait 5 # let it settle", engine::WaitFramesCommand{5}},
      {"state\r", engine::StateCommand{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const engine::ScriptLineParse parsed = ParseScriptLine(c.line);
    // Checked before the ASSERT below, which leaves the whole test, so the parser's own message is
    // still shown for a failing row.
    EXPECT_EQ(parsed.error, "");
    ASSERT_TRUE(parsed.command.has_value());
    EXPECT_EQ(*parsed.command, c.expected);
  }
}

// No command and no error is a valid third outcome, so a caller can't take a missing command as a
// failure.
TEST(ScriptParser, BlankAndCommentLinesGiveNoCommand) {
  for (const char* line : {"", "   ", "\t\r", "# a comment", "   # indented comment", "#state"}) {
    SCOPED_TRACE(line);
    const engine::ScriptLineParse parsed = ParseScriptLine(line);
    EXPECT_FALSE(parsed.command.has_value());
    EXPECT_EQ(parsed.error, "");
  }
}

// A rejected line must carry an error and no command, so a half-read command can't reach the
// runner.
TEST(ScriptParser, RejectsMalformedLines) {
  struct Case {
    const char* line;
    const char* why;  // a fragment of the error
  };
  // Command words are case-sensitive, and a number must use up its whole word, so "2px" fails. nan
  // and inf are refused too. The suffix of a wait is cut off before its number is read, which is
  // why "wait xs" complains about 'x' and "wait s" about ''. The twenty-digit wait is too large
  // for a 64-bit integer and must fail rather than wrap.
  const Case cases[] = {
      {"jump", "unknown command 'jump'"},
      {"Down 1 2", "unknown command 'Down'"},
      {"down 1", "down takes X Y"},
      {"down 1 2 3", "down takes X Y"},
      {"move", "move takes X Y"},
      {"up a 2", "x 'a' is not a number"},
      {"down 1 -2", "y '-2' is negative"},
      {"down 1 2px", "y '2px' is not a number"},
      {"down nan 2", "x 'nan' is not a number"},
      {"down 1 inf", "y 'inf' is not a number"},
      {"drag 1 2 3 4", "drag takes X1 Y1 X2 Y2 SECONDS"},
      {"drag 1 2 3 4 -1", "duration '-1' is negative"},
      {"drag 1 2 3 x 1", "y 'x' is not a number"},
      {"tap", "tap takes PATH"},
      {"key", "key takes NAME"},
      {"wait", "wait takes N"},
      {"wait 1 2", "wait takes N"},
      {"wait 1.5", "not a whole number of frames"},
      {"wait -3", "not a whole number of frames"},
      {"wait 99999999999999999999", "not a whole number of frames"},
      {"wait xs", "wait 'x' is not a number"},
      {"wait -1rs", "wait '-1' is negative"},
      {"wait s", "wait '' is not a number"},
      {"until", "until takes FIELD=VALUE"},
      {"until gameState", "is not FIELD=VALUE"},
      {"until =Game", "is not FIELD=VALUE"},
      {"until gameState=Game soon", "timeout 'soon' is not a number"},
      {"until a=b 1 2", "until takes FIELD=VALUE"},
      {"state now", "state takes nothing after it"},
      {"quit 0", "quit takes nothing after it"},
      {"bot", "bot takes win|die"},
      {"bot lose", "the goal is win, die or checkpoint"},
      {"bot win -5", "timeout '-5' is negative"},
      {"screenshot", "screenshot takes FILE.png"},
      {"screenshot shot.jpg", "screenshot takes FILE.png"},
      {"screenshot .png", "screenshot takes FILE.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const engine::ScriptLineParse parsed = ParseScriptLine(c.line);
    EXPECT_FALSE(parsed.command.has_value());
    EXPECT_NE(parsed.error.find(c.why), std::string::npos) << parsed.error;
  }
}

// The error quotes the unknown word, so the parser has to shorten it: 500 characters in, fewer
// than 100 out.
TEST(ScriptParser, LongGarbageIsEchoedShort) {
  const std::string garbage(500, 'z');
  const engine::ScriptLineParse parsed = ParseScriptLine(garbage);
  EXPECT_LT(parsed.error.size(), 100u);
}

// Numbers are one-based and count physical lines. The comment, the blank line and the line of
// spaces take 1, 2 and 4, which leaves 3, 5 and 6 for the commands. The last line counts without a
// closing newline.
TEST(ScriptParser, LineNumbersCountCommentsAndBlankLines) {
  const engine::ParsedScript script = ParseScript(
      "# warm up\n"
      "\n"
      "wait 30\n"
      "   \n"
      "state # first look\n"
      "quit");
  ASSERT_FALSE(script.error.has_value());
  // Must stop the test on a mismatch, since the checks below index three entries.
  ASSERT_EQ(script.lines.size(), 3u);
  EXPECT_EQ(script.lines[0].number, 3);
  EXPECT_EQ(script.lines[1].number, 5);
  EXPECT_EQ(script.lines[2].number, 6);
  EXPECT_EQ(script.lines[2].command, ScriptCommand(engine::QuitCommand{}));
}

TEST(ScriptParser, ReportsTheFirstMalformedLine) {
  struct Case {
    const char* text;
    int line;
    const char* text_of_error;
  };
  const Case cases[] = {
      {"wait 1\r\n\r\n# comment\r\nwiat 2\r\nbogus\r\n", 4, "script:4: unknown command 'wiat'"},
      {"bogus", 1, "script:1: unknown command 'bogus'"},
      {"state\n\n\ndown 1\n", 4, "script:4: down takes X Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const engine::ParsedScript script = ParseScript(c.text);
    ASSERT_TRUE(script.error.has_value());
    EXPECT_EQ(script.error->line, c.line);
    EXPECT_EQ(script.error->Text(), c.text_of_error);
  }
}

// A script with nothing to do is valid, so it must come back without an error.
TEST(ScriptParser, EmptyScriptHasNoCommands) {
  for (const char* text : {"", "\n\n", "# nothing to do\n"}) {
    SCOPED_TRACE(text);
    const engine::ParsedScript script = ParseScript(text);
    EXPECT_FALSE(script.error.has_value());
    EXPECT_TRUE(script.lines.empty());
  }
}

}  // namespace
