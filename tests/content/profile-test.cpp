/*
 * Checks how Profile passes a new answer to its listeners: assign() fills the record, then calls
 * them in the order they were added, leaving out those whose Lifetime has ended. One test ends an
 * owner between two answers; the other ends an owner and adds a listener while an answer is being
 * delivered.
 */
#include "content/profile.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vq {
namespace {

ProfileAnswer answerWith(const std::string& description) {
    ProfileAnswer a;
    a.description = description;
    return a;
}

TEST(ProfileArrival, ListenersHearEachAnswerOnlyWhileTheirOwnerLives) {
    Profile profile;
    std::vector<std::string> heard;
    // Held by pointer so that the test can end this owner while the profile and the second owner
    // live on.
    auto first = std::make_unique<Lifetime>();
    Lifetime second;
    profile.onArrived(*first, [&] { heard.push_back("first:" + *profile.description); });
    profile.onArrived(second, [&] { heard.push_back("second:" + *profile.description); });

    profile.assign(answerWith("a"));
    EXPECT_TRUE(profile.arrived);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:a", "second:a"}))
        << "called after the record is filled, in the order added";

    first.reset();  // a screen that went away
    profile.assign(answerWith("b"));
    EXPECT_EQ(heard, (std::vector<std::string>{"first:a", "second:a", "second:b"}));
}

TEST(ProfileArrival, AListenerMayEndAnotherOwnerOrAddAListener) {
    Profile profile;
    std::vector<std::string> heard;
    auto later = std::make_unique<Lifetime>();
    Lifetime ender, adder;
    profile.onArrived(ender, [&] {
        heard.push_back("ender");
        later.reset();
    });
    profile.onArrived(*later, [&] { heard.push_back("ended"); });
    profile.onArrived(adder, [&] {
        heard.push_back("adder");
        // This runs on both answers, so a further "added" is registered during "b"; it would first
        // be heard on a third answer.
        profile.onArrived(adder, [&] { heard.push_back("added"); });
    });

    profile.assign(answerWith("a"));
    EXPECT_EQ(heard, (std::vector<std::string>{"ender", "adder"}))
        << "an owner ended meanwhile is not called; one added now waits for the next answer";
    heard.clear();
    profile.assign(answerWith("b"));
    EXPECT_EQ(heard, (std::vector<std::string>{"ender", "adder", "added"}));
}

}  // namespace
}  // namespace vq
