// The test TEF gateway as a program, for the tests that start the gateway's command.
#include "tef/tests/GatewayTefTeste.h"

int main(int argc, char** argv) { return kvtest::GatewayTefTeste::Principal(argc, argv); }
