// Chat and shell: what the caller and the sysop see, the minutes given back, supervision
// going on inside a chat, and both screens and the interrupted input given back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display.h"
#include "display/status_line.h"
#include "door/door.h"
#include "sysop_test_support.h"

namespace {

// Runs a prompt through F10 chats and an F5 shell on simulated time, then compares what both
// screens show and what the prompt has kept. Each test scripts the console keys with
// consoleTimeline, and the caller's reply with expectCaller where one is needed, before it calls
// runPrompt, which draws a screen and waits for a line. Timeline checks run inside that wait, so
// they see the door in the middle of a chat. The fixture's harness carries the state, and a result
// of -1 means the prompt ended with Enter, 0 that the visit ended.
constexpr int64_t kMinute = 60 * 1000;

class SysopChatTest : public ::testing::Test {
  protected:
    Harness h;
    void SetUp() override {
        HarnessOptions options;
        // The start is 10:00:05, so a chat opened at once is announced as 10:00 and one ended
        // seven minutes later as 10:07.
        options.start = {2026, 3, 14, 10, 0, 5, 0};
        harnessInit(h, options);
        clearScreen(h.door);
    }
    // A screen with colours, backgrounds, a blinking word and a full last row.
    void drawGameScreen() {
        // The @ pair is markup and disappears while the braces stay as text, which is why the
        // caller's screen is later searched for "LEXIDIE {score card}".
        displayText(h.door, "@LEXIDIE@ {score card}", {.foreground = Colour::White},
                    {.row = 1, .column = 30}, {.markup = true}, {.newLine = true});
        displayText(h.door, "Blinking", {.foreground = Colour::LightRed, .background = Colour::Red},
                    {.row = 4, .column = 5}, {.blink = true});
        displayText(h.door, "On blue", {.foreground = Colour::Yellow, .background = Colour::Blue},
                    {.row = 4, .column = 40});
        displayText(h.door, std::string(80, '='), {.foreground = Colour::LightCyan},
                    {.row = 23, .column = 1});
        // Drawn last, so the cursor stays behind these eleven characters and typed keys land from
        // column 12 of row 20 on.
        displayText(h.door, "Your word: ", {.foreground = Colour::LightGreen},
                    {.row = 20, .column = 1});
    }
    int runPrompt() {
        return harnessRun(h, [this](Door&) {
            statusClock(h.door);
            drawGameScreen();
            return typedLine(h.door);
        });
    }
};

TEST_F(SysopChatTest, SevenMinuteChatGivesItsMinutesBack) {
    expectCaller(h, "Sysop CHAT active at 10:00", "hello from the caller\r");
    // The moments add up to 0 + 3 + 4 = 7 minutes of chat. The Enter after Escape must be used up
    // by the ended notice: if it reached the prompt, the line would finish as "ab" and the "c"
    // would come too late.
    consoleTimeline(
        h, {
               {0, {"a", "b", kKeyF10}, {}},
               {3 * kMinute, {"x"}, {}},
               {4 * kMinute,
                {kKeyEsc},
                [&] {
                    // Both sides see both sides' typing.
                    EXPECT_EQ(screenRowText(h.door.console.screen, 3).substr(0, 21),
                              "hello from the caller");
                    EXPECT_EQ(screenRowText(h.callerScreen, 4)[0], 'x');
                    // A moment's check runs after its clock step but before its keys, so seven
                    // minutes have passed here and Escape is still to come.
                    EXPECT_TRUE(h.door.state.chatActive);
                }},
               {0,
                {"\r"},
                [&] {
                    EXPECT_TRUE(screenContains(h.door.console.screen, "Sysop CHAT ended at 10:07"));
                }},
               {0, {"c", "\r"}, {}},
           });
    EXPECT_EQ(h.door.caller.minutesRemaining, 60);

    EXPECT_EQ(runPrompt(), -1);

    EXPECT_EQ(h.door.state.inputBuffer, "abc");
    EXPECT_EQ(h.door.caller.minutesRemaining, 60);
    // A negative adjustment counts in the caller's favour: seven minutes have gone by, -7 cancels
    // them, and 60 remain.
    EXPECT_EQ(h.door.caller.timeAdjustment, -7);
    EXPECT_FALSE(h.door.state.chatActive);
    EXPECT_EQ(timesSent(h, "Sysop CHAT active at 10:00"), 1);
    EXPECT_EQ(timesSent(h, "Sysop CHAT ended at 10:07"), 1);
}

TEST_F(SysopChatTest, F10InsideAChatOpensNoSecondChat) {
    // The second F10 and the "y" arrive while the chat is open. Of the two Enters at the end, the
    // first answers the ended notice and the second finishes the prompt.
    consoleTimeline(h, {
                           {0, {kKeyF10}, {}},
                           {0, {kKeyF10, "y"}, {}},
                           {0, {kKeyEsc}, {}},
                           {0, {"\r"}, {}},
                           {0, {"\r"}, {}},
                       });
    EXPECT_EQ(runPrompt(), -1);
    EXPECT_EQ(timesSent(h, "Sysop CHAT active"), 1);
    EXPECT_EQ(timesSent(h, "Sysop CHAT ended"), 1);
    // The "y" belonged to the chat, so it must not turn up in the interrupted line.
    EXPECT_EQ(h.door.state.inputBuffer, "");
}

TEST_F(SysopChatTest, IdleChatEndsTheVisitByInactivity) {
    // With no further moments the timeline presses nothing more, which leaves the chat idle until
    // the inactivity limit ends the visit.
    consoleTimeline(h, {{0, {kKeyF10}, {}}});
    EXPECT_EQ(runPrompt(), 0);
    EXPECT_TRUE(screenContains(h.callerScreen, "Keyboard timeout after 5.0 minutes . . ."));
    EXPECT_EQ(timesSent(h, "Sysop CHAT ended"), 0);
    const LocalTime now = h.door.clock->now();
    EXPECT_EQ(now.hour * 60 + now.minute, 10 * 60 + 5);
}

TEST_F(SysopChatTest, ChatWithTheDisplayOffShowsItAndBlanksItAgain) {
    consoleTimeline(h, {
                           {0, {kKeyF9, kKeyF10}, {}},
                           {0,
                            {kKeyEsc},
                            [&] {
                                EXPECT_TRUE(h.door.caller.screenDisplay);
                                EXPECT_TRUE(screenContains(h.door.console.screen,
                                                           "Sysop CHAT active at 10:00"));
                            }},
                           {0, {"\r"}, {}},
                           {0, {"\r"}, {}},
                       });
    EXPECT_EQ(runPrompt(), -1);
    EXPECT_FALSE(h.door.caller.screenDisplay);
    // The display was off when the chat began, so ending the chat has to blank the console again
    // instead of restoring a picture.
    for (int row = 1; row <= kScreenRows; ++row)
        EXPECT_EQ(screenRowText(h.door.console.screen, row), std::string(80, ' ')) << row;
    // The caller gets the game's screen back although the console kept none of it.
    EXPECT_TRUE(screenContains(h.callerScreen, "LEXIDIE {score card}"));
    EXPECT_TRUE(screenContains(h.callerScreen, "Your word: "));
}

struct InterruptionCase {
    const char* name;
    std::string key;
    std::vector<ConsoleMoment> inside;  // moments between the key and the restored prompt
    std::vector<std::string> sent;      // texts the caller was sent meanwhile
};

TEST_F(SysopChatTest, ScreensAndPartialInputComeBackCellForCell) {
    const std::vector<InterruptionCase> cases = {
        {"chat",
         kKeyF10,
         {{0, {"h", "i", "\r"}, {}}, {0, {kKeyEsc}, {}}, {0, {"\r"}, {}}},
         {"Sysop CHAT active at 10:00", "Sysop CHAT ended at 10:00"}},
        {"shell",
         kKeyF5,
         {{0,
           {"\r"},
           [&] {
               EXPECT_EQ(screenRowText(h.callerScreen, 3).substr(24, 29),
                         "I'm back. Thanks for waiting!");
           }}},
         {"Sysop has exited to DOS ...", "I'm back. Thanks for waiting!"}},
    };
    for (const InterruptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen consoleBefore, callerBefore;
        std::vector<ConsoleMoment> moments = {
            {0, {"a", "b"}, {}},
            {0,
             {c.key},
             [&] {
                 // Taken once "a" and "b" have been typed and before the interrupting key is
                 // pressed, so both pictures include the partial input.
                 consoleBefore = h.door.console.screen;
                 callerBefore = h.callerScreen;
             }},
        };
        moments.insert(moments.end(), c.inside.begin(), c.inside.end());
        moments.push_back(
            {0, {"c", "\r"}, [&] {
                 // This check runs before "c" is pressed, while the screens should still equal the
                 // snapshots. Comparing row texts first gives a readable failure; the cell
                 // comparison below also covers the colours, backgrounds and blinking that text
                 // can't show.
                 for (int row = 1; row <= kScreenRows; ++row) {
                     EXPECT_EQ(screenRowText(h.door.console.screen, row),
                               screenRowText(consoleBefore, row))
                         << "console row " << row;
                     EXPECT_EQ(screenRowText(h.callerScreen, row), screenRowText(callerBefore, row))
                         << "caller row " << row;
                 }
                 EXPECT_TRUE(h.door.console.screen.cells == consoleBefore.cells);
                 EXPECT_TRUE(h.callerScreen.cells == callerBefore.cells);
             }});
        // Both cases share one harness, so the texts sent during the chat case are dropped before
        // the shell case counts its own.
        h.caller.sent.clear();
        consoleTimeline(h, moments);

        EXPECT_EQ(runPrompt(), -1);

        EXPECT_EQ(h.door.state.inputBuffer, "abc");
        EXPECT_EQ(screenRowText(h.door.console.screen, 20).substr(0, 14), "Your word: abc");
        EXPECT_EQ(screenRowText(h.callerScreen, 20).substr(0, 14), "Your word: abc");
        for (const std::string& text : c.sent) EXPECT_GE(timesSent(h, text), 1) << text;
    }
}

}  // namespace
