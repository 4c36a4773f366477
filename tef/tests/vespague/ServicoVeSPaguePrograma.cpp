// The test V&SPague client service as a program, started as the client service's
// command: <address> <port>; its folder (ledger, received messages, script) in
// KV_VESPAGUE_PASTA.
#include "tef/tests/vespague/ServicoVeSPagueTeste.h"

int main(int argc, char** argv) { return kvtest::ServicoVeSPagueTeste::Principal(argc, argv); }
