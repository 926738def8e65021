#pragma once

#include <QString>

// The folders and programs of the checkout and the build that a test reads at run time,
// named in the PATHS of its vandrel_add_test(). Their absolute values are compiled into one
// small generated unit of the test's program rather than into the test's own unit: a clone
// in another folder then takes the test itself from the compiler cache.
namespace vandrel::test {

// The path named NAME; stops the program with a message when the test's PATHS lack it.
const char *testPathText(const char *name);

inline QString testPath(const char *name)
{
    return QString::fromUtf8(testPathText(name));
}

} // namespace vandrel::test
