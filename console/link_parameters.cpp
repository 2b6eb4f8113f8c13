/*
 * Holds the program's single block of link parameters and its reset.
 */
#include "console/link_parameters.h"

LinkParameters g_LinkParameters;

void ResetLinkParametersForTests() {
    g_LinkParameters = LinkParameters{};
}
