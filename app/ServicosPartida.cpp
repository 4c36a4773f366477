#include "app/ServicosPartida.h"

#include "db/GenericoDb.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "stock/UntFuncoesEstoque.h"

void InstalaServicosPartida(TGenericoDb& Modulo) {
  Modulo.ValidaEmissaoFiscal = [] { ValidaEmissaoFiscal(QString(), QString()); };
  Modulo.PreencheCest = [] { PreencheCest(QString(), QString()); };
}
