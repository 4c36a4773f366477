// The four prices of a product from a purchase item.
#include "stock/EstAlterarPrecoRegras.h"

#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/EstMovSessao.h"
#include "stock/UntFuncoesEstoque.h"

namespace precoestoque {
namespace {

// Blanks alone count as no name, and then the symbol and the default are joined: "R$" and " Venda"
// give "R$ Venda". A name that is set is returned as it is, outer blanks included.
QString nomePrecoEst(const QString& Nome, const QString& Simbolo, const char* Padrao) {
  return Nome.trimmed().isEmpty() ? Simbolo + QString::fromUtf8(Padrao) : Nome;
}

}  // namespace

QList<PainelPreco> PaineisPreco(const SessaoMovimento& S) {
  const ConfiguracaoCaixa& c = S.Base.Config;
  // The cash register's symbol comes first; the session's is used only when that one is empty.
  const QString moeda = c.SimboloMoeda.isEmpty() ? S.Config.SimboloMoeda : c.SimboloMoeda;
  const QString tres = QStringLiteral("   ");
  return {
      {QStringLiteral("PrecoVenda"), QStringLiteral("DbVenda"), QStringLiteral("precovenda"),
       tres + nomePrecoEst(c.NomePrecoVenda, moeda, " Venda"), S.Config.VisivelPrecoVenda},
      {QStringLiteral("PrecoRevenda"), QStringLiteral("DbRevenda"), QStringLiteral("precorevenda"),
       tres + nomePrecoEst(c.NomePrecoRevenda, moeda, " Revenda"),
       S.TemDireito(QStringLiteral("movimentoescolherprecorevenda")) && S.Config.VisivelPrecoRevenda},
      {QStringLiteral("PrecoPromocaoVenda"), QStringLiteral("DbPromocao"), QStringLiteral("precopromocao"),
       tres + nomePrecoEst(c.NomePrecoPromocao, moeda, " Promoção"),
       S.TemDireito(QStringLiteral("movimentoescolherprecopromocao")) && S.Config.VisivelPrecoPromocao},
      {QStringLiteral("PrecoPromocaoRevenda"), QStringLiteral("DbPromocaoRevenda"), QStringLiteral("precopromocaorevenda"),
       tres + nomePrecoEst(c.NomePrecoPromocaoRevenda, moeda, " Prom Revenda"),
       S.TemDireito(QStringLiteral("movimentoescolherprecopromocaorevenda")) && S.Config.VisivelPrecoPromocaoRevenda}};
}

QString FocoInicial(const QList<PainelPreco>& Paineis) {
  // The numbers are positions in the list from PaineisPreco(). The size check lets a shorter list
  // through, and position 3 is never tried, so a lone visible fourth panel gets no focus.
  for (int i : {0, 2, 1})
    if (i < Paineis.size() && Paineis[i].Visivel) return Paineis[i].Edit;
  return {};
}

ValoresLinha LePrecos(const SessaoMovimento& S, const QString& Empresa, const QString& Codigo) {
  // recno is read along with the prices because GravaPrecos() takes the row to update from it.
  return estmovdb::LeLinha(S.Rede(),
                           QStringLiteral("select recno,precovenda,precorevenda,precopromocao,precopromocaorevenda "
                                          "from estoque where codigo=:c and empresa=:e limit 0,1"),
                           {{QStringLiteral("c"), Codigo}, {QStringLiteral("e"), Empresa}})
      .Valores;
}

int GravaPrecos(const SessaoMovimento& S, const ValoresLinha& Antes, const ValoresLinha& Depois) {
  ValoresLinha so;
  // Copies only the price columns present in Depois. With precovenda and recno in it, just
  // precovenda is passed on, so no other column can be written from here.
  for (const char* c : {"precovenda", "precorevenda", "precopromocao", "precopromocaorevenda"})
    if (Depois.contains(QString::fromLatin1(c))) so.insert(QString::fromLatin1(c), Depois.value(QString::fromLatin1(c)));
  // Filled by reference inside the lambda; it stays 0 if the update does not assign it.
  int n = 0;
  ExecutaLancamento(
      [&] {
        // Antes serves twice: its recno names the row, and its values are the old side for the
        // audit.
        n = AtualizaAuditado(S.Rede(), QStringLiteral("estoque"), Antes.value(QStringLiteral("recno")), Antes, so,
                             AutorLogDaSessao(S.Base), S.Base.Apelido());
      },
      S.Rede());
  return n;
}

}  // namespace precoestoque
