// The component registry: one type per name.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/reflect/registry.hpp"

namespace {

// Registers a second component type under a name already in use and checks that the error names
// both types.
class FirstTwin : public engine::Component {};
ENGINE_COMPONENT(FirstTwin);
// Not registered here, so that the test itself makes the clashing call.
class SecondTwin : public engine::Component {};

TEST(RegistryTest, ASecondTypeUnderATakenNameFailsNamingBothAndLeavesTheFirst) {
    try {
        engine::Registry::Register<SecondTwin>("FirstTwin");
        FAIL() << "the second registration passed";
    } catch (const std::logic_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("\"FirstTwin\""), std::string::npos) << what;
        EXPECT_NE(what.find("::FirstTwin and "), std::string::npos) << what;
        EXPECT_NE(what.find("::SecondTwin"), std::string::npos) << what;
    }
    // The failed call must not have replaced the first entry.
    EXPECT_EQ(engine::Registry::Find("FirstTwin")->type, typeid(FirstTwin));
}

}  // namespace
