/*
 * Works out what the panel starts with from the sale, the client and the workstation settings, and
 * queries the session's connections for the rest. The column index is the position in the list of
 * price names, so both must keep the same order.
 */
#include "pos/GrInfoRegras.h"

#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/SessaoCaixa.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

// The index a text names (0 to 4), -1 when none.
int indice(const QString& Texto) {
  bool ok = false;
  const int n = Texto.trimmed().toInt(&ok);
  return ok && n >= 0 && n <= 4 ? n : -1;
}

}  // namespace

ColunaPrecoInfo ColunaPrecoInicialInfo(const QString& ColunaVenda, const std::function<QString()>& ColunaCliente,
                                       const QString& TipoPrecoAplicar) {
  // The sale's own index comes first, and "0" counts as a choice, so the client is then not asked.
  // Index 3 gives {3, false}, a fixed column; index 0 leaves the combo enabled.
  int n = indice(ColunaVenda);
  if (n < 0 && ColunaCliente) n = indice(ColunaCliente());
  if (n >= 0) return {n, n == 0};
  if (TipoPrecoAplicar.trimmed().isEmpty() || TipoPrecoAplicar.trimmed() == u"1") return {0, true};
  // The digits from "5" down to "2": the lowest present wins.
  ColunaPrecoInfo c{0, true};
  // Later matches overwrite earlier ones: "35" sets column 4, then column 2, and ends as {2,
  // false}. Without any of these digits the result stays 0 and enabled.
  for (int digito = 5; digito >= 2; --digito)
    if (TipoPrecoAplicar.contains(QChar(u'0' + digito))) c = {digito - 1, false};
  return c;
}

QStringList TiposPrecoInfo(const ConfiguracaoCaixa& Config) {
  // A blank name falls back to the currency symbol and the default word.
  const auto nome = [&Config](const QString& n, const char* padrao) {
    return n.trimmed().isEmpty() ? Config.SimboloMoeda + QString::fromUtf8(padrao) : n;
  };
  return {QStringLiteral("Todos"), nome(Config.NomePrecoVenda, " Venda"), nome(Config.NomePrecoPromocao, " Promoção"),
          nome(Config.NomePrecoRevenda, " Revenda"), nome(Config.NomePrecoPromocaoRevenda, " Prom Revenda")};
}

QString TextoTipoPrecoRecusado(const QString& Apelido) {
  return Apelido +
         QStringLiteral(", não é possível alterar o tipo de preço uma vez já iniciada a venda de produtos !!!");
}

QStringList EmpresasInfo(const SessaoCaixa& Sessao) {
  QStringList empresas;
  TZQuery c(Sessao.Tmp);
  c.SQL.SetText(QStringLiteral("select descricao from ") + Sessao.TabelaMaquina(QStringLiteral("tempempresav")) +
                QStringLiteral(" order by descricao"));
  try {
    c.Open();
  } catch (const std::exception&) {
    // No visible-companies table yet: the workstation's own company only.
    return {EmpresaLocal};
  }
  for (c.First(); !c.Eof(); c.Next()) empresas << c.Fields(0)->AsString();
  // The own company is offered even when the table is empty or omits it.
  if (!empresas.contains(EmpresaLocal)) empresas.prepend(EmpresaLocal);
  return empresas;
}

QString VersaoBancoInfo(const SessaoCaixa& Sessao) {
  QString v = PegaInformacaoBanco(Sessao.Local, QStringLiteral("versao"));
  return v.remove(QStringLiteral("-beta"));
}

bool VendaComItensInfo(const SessaoCaixa& Sessao) {
  // One row is enough to tell; an empty answer means no items.
  return !PegaValorSql(QStringLiteral("select recno from ") + Sessao.TabelaMaquina(QStringLiteral("itbalcao")) +
                           QStringLiteral(" limit 0,1"),
                       Sessao.Local)
              .isEmpty();
}
