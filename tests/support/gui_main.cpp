/*
 * GUI test entry point: it prepares the environment, creates QApplication, then runs every Google
 * Test.
 */
#include "support/TestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testsupport::prepareWindowedRun();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
