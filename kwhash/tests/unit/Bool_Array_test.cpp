/*
 * Checks that find returns 0 for the first sight of a number after a reset and 1 from then on.
 */
#include <gtest/gtest.h>

#include "Bool_Array.h"

TEST(Bool_Array, FindMarksOnceAndResetClearsEveryMark)
{
    Bool_Array marks;
    ASSERT_EQ(marks.open(10), 0);
    EXPECT_EQ(marks.find(0), 0);
    EXPECT_EQ(marks.find(9), 0);
    EXPECT_EQ(marks.find(0), 1);
    EXPECT_EQ(marks.find(9), 1);
    EXPECT_EQ(marks.find(5), 0);

    marks.reset();
    for (unsigned long i = 0; i < 10; i++)
        EXPECT_EQ(marks.find(i), 0) << i;
    for (unsigned long i = 0; i < 10; i++)
        EXPECT_EQ(marks.find(i), 1) << i;
}

TEST(Bool_Array, ManyResetsKeepMarksApart)
{
    Bool_Array marks;
    ASSERT_EQ(marks.open(3), 0);
    // The number cycles through 0, 1 and 2, so each was last marked three resets earlier; a mark
    // that survived would make the first find return 1.
    for (int generation = 0; generation < 100000; generation++) {
        marks.reset();
        ASSERT_EQ(marks.find(generation % 3), 0);
        ASSERT_EQ(marks.find(generation % 3), 1);
    }
}

TEST(Bool_Array, DestroyingAnUnopenedArrayIsSafe)
{
    Bool_Array marks;
}
