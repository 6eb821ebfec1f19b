// Enumerations declared with their names: every value has its name, in declaration order, and
// a name list that would give a value no name or a different number does not compile.

#include <gtest/gtest.h>

#include <string>

#include "engine/enums/named_enum.hpp"

namespace {

// Comments and a trailing comma, as a documented enumeration has them.
ENGINE_ENUM(Weather,
            Clear,   // no cloud
            Cloudy,  // some
            Storm,   // thunder
);

TEST(NamedEnumTest, EachValueHasItsNameInDeclarationOrder) {
    const char* names[] = {"Clear", "Cloudy", "Storm"};
    ASSERT_EQ(engine::kEnumNames<Weather>.size(), std::size(names));
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(engine::EnumName(static_cast<Weather>(i)), names[i]);
        EXPECT_EQ(engine::EnumFromName<Weather>(names[i]), static_cast<Weather>(i));
    }
}

TEST(NamedEnumTest, ValuesWithoutANameAndUnknownNames) {
    EXPECT_EQ(engine::EnumName(static_cast<Weather>(7)), "7");
    EXPECT_EQ(engine::EnumFromName<Weather>("storm"), std::nullopt);
    EXPECT_EQ(engine::EnumFromName<Weather>(""), std::nullopt);
}

struct NameList {
    const char* list;  // as ENGINE_ENUM sees its entries
    bool accepted;
};

class NameListTest : public ::testing::TestWithParam<NameList> {};

// ENGINE_ENUM's compile-time check: only plain names, so that the numbers are the positions.
TEST_P(NameListTest, TakesPlainNamesOnly) {
    EXPECT_EQ(engine::enum_names::IsNameList(GetParam().list), GetParam().accepted) << GetParam().list;
}

INSTANTIATE_TEST_SUITE_P(Cases, NameListTest,
                         ::testing::Values(NameList{"One", true}, NameList{"A, B_2 ,_c", true},
                                           NameList{"A,\n    B,   ", true}, NameList{"", false},
                                           NameList{"A, B = 3", false}, NameList{"A = 0, B", false},
                                           NameList{"A,, B", false}, NameList{"A, 2B", false},
                                           NameList{"A B", false}, NameList{",", false}));

}  // namespace
