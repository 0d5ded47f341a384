#include <QtQuickTest>

// Runs the component tests (tst_*.qml beside this file) against the components'
// source files.
QUICK_TEST_MAIN(components)
