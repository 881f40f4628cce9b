/*
 * Follows one text field from placeholder through editing to submission, and records its events as
 * "phase:text" to check order and content together.
 */
#include <gtest/gtest.h>

#include "platform/display/text.h"
#include "platform/widget/text-field.h"
#include "tests/platform/widget/widget-world.h"

namespace plat {
namespace {

TEST(TextField, ShowsThePlaceholderUntilTypedAndReportsEditing) {
    testing::WidgetWorld w;
    std::vector<std::string> events;
    TextFieldOptions o;
    o.x = 160, o.y = 100;
    o.placeholder = "E-mail";
    o.onUserInput = [&](const TextFieldEvent& e) { events.push_back(e.phase + ":" + e.text); };
    TextField* f = w.display.stage().add<TextField>(w.platform, o);
    // Relies on the text being the field's second child; the cast is not checked.
    auto shown = [&] { return static_cast<Text*>(f->child(1))->text(); };
    EXPECT_EQ(shown(), "E-mail");

    f->edit("ignored");  // not editing yet
    w.touch.inject(TouchPhase::Began, 160, 100);
    w.touch.inject(TouchPhase::Ended, 160, 100);
    ASSERT_TRUE(f->isEditing());
    f->edit("fa");
    // The same text again is no change, so the log below holds a single "editing:fa".
    f->edit("fa");
    EXPECT_EQ(shown(), "fa");
    // Submitting also ends the editing, in that order.
    f->submit();
    EXPECT_EQ(events,
              (std::vector<std::string>{"began:", "editing:fa", "submitted:fa", "ended:fa"}));
    f->setText("");
    EXPECT_EQ(shown(), "E-mail");
}

}  // namespace
}  // namespace plat
