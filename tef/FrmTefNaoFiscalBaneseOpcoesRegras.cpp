#include "tef/FrmTefNaoFiscalBaneseOpcoesRegras.h"

int OperacaoBaneseTef(int BotaoEscolhido) { return BotaoEscolhido >= 0 && BotaoEscolhido <= 2 ? BotaoEscolhido + 1 : -1; }
