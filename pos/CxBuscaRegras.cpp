/*
 * Answers what the price-check screen asks about a reading: which product it names, which price
 * column the client gets, which picture the group has, and whether the text ends the kiosk. The
 * database lookups go through primeiraLinha, which leaves its query standing on the row found, so
 * the caller reads the columns from that same query object afterwards. Nothing is kept between
 * calls, and a lookup that finds no row gives a neutral answer: Achou false, column "1", no
 * picture or no word.
 */
#include "pos/CxBuscaRegras.h"

#include "app/core/SessaoCaixa.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "pos/CxCaixaImpComum.h"

namespace {

// The first row of the statement with its parameters, as column values.
bool primeiraLinha(const QString& Sql, const QList<std::pair<const char*, QString>>& Parametros, TZQuery& c) {
  // The new text replaces that of an earlier attempt, so one query can serve several lookups in
  // turn; the parameters are filled after it because they belong to the new statement.
  c.SQL.SetText(Sql);
  for (const auto& [nome, valor] : Parametros) c.ParamByName(QString::fromLatin1(nome))->SetAsString(valor);
  c.Open();
  return !c.IsEmpty();
}

}  // namespace

ProdutoConsulta LocalizaProdutoConsulta(const SessaoCaixa& S, const QString& Texto) {
  ProdutoConsulta p;
  const QString& Empresa = S.Empresa;
  TZQuery c(S.Rede);
  const QString colunas = QStringLiteral(
      "select descricao,PRECOPROMOCAO,ATIVO,CODIGOFORNECEDOR,DETALHADA,SALDO,LOCALIZACAO,GRUPO,SUBGRUPO,precovenda,"
      "codigo,estoque.recno from estoque ");
  // The second search runs only when the first finds nothing, which keeps c on the row that
  // matched. A reading that is one product's codigo and another's CodigoFornecedor gives the first
  // product.
  bool achou = primeiraLinha(colunas + QStringLiteral("where Empresa=:empresa and Codigo=:texto limit 0,1"),
                             {{"empresa", Empresa}, {"texto", Texto}}, c) ||
               primeiraLinha(colunas + QStringLiteral("where Empresa=:empresa and CodigoFornecedor=:texto limit 0,1"),
                             {{"empresa", Empresa}, {"texto", Texto}}, c);
  if (!achou) {
    achou = primeiraLinha(colunas + QStringLiteral(" inner join estoquereferencia on "
                                                   "estoque.recno=estoquereferencia.id_estoque where "
                                                   "estoquereferencia.codigobarra=:texto and empresa=:empresa "
                                                   "limit 0,1"),
                          {{"empresa", Empresa}, {"texto", Texto}}, c);
    if (achou) p.Referencia = Texto;
  }
  if (!achou) return p;
  p.Achou = true;
  p.Codigo = c.FieldByName(QStringLiteral("codigo"))->AsString();
  p.Descricao = c.FieldByName(QStringLiteral("descricao"))->AsString();
  p.Grupo = c.FieldByName(QStringLiteral("GRUPO"))->AsString();
  p.Recno = c.FieldByName(QStringLiteral("recno"))->AsString();
  return p;
}

QString ColunaPrecoConsulta(const SessaoCaixa& S, const QString& Cliente) {
  if (Cliente.trimmed().isEmpty()) return QStringLiteral("1");
  TZQuery c(S.Rede);
  // The customer of the till's company, else the first entered of the name.
  if (!primeiraLinha(recibo::SqlClienteDoDocumento(QStringLiteral("preco")), {{"nome", Cliente}, {"empresa", S.Empresa}},
                     c))
    return QStringLiteral("1");
  const QString coluna = c.FieldByName(QStringLiteral("preco"))->AsString().trimmed();
  bool ok = false;
  const int n = coluna.toInt(&ok);
  // A stored "3" is returned as "3"; "0", "5" or "abc" gives "1".
  return ok && n >= 2 && n <= 4 ? coluna : QStringLiteral("1");
}

QByteArray FiguraGrupoConsulta(const SessaoCaixa& S, const QString& Grupo) {
  if (Grupo.trimmed().isEmpty()) return {};
  TZQuery c(S.Rede);
  if (!primeiraLinha(QStringLiteral("select jpeg from grupo where descricao=:grupo limit 0,1"), {{"grupo", Grupo}}, c))
    return {};
  return c.FieldByName(QStringLiteral("jpeg"))->AsBytes();
}

QString PalavraSaidaConsulta(const SessaoCaixa& S) {
  TZQuery c(S.Rede);
  try {
    if (!primeiraLinha(QStringLiteral("select PalavraSaidaConsulta from configgeral limit 0,1"), {}, c)) return {};
  } catch (const std::exception&) {
    // A failed read counts as no word set, and EhPalavraSaida then refuses whatever is read.
    return {};
  }
  return c.FieldByName(QStringLiteral("PalavraSaidaConsulta"))->AsString().trimmed();
}

bool EhPalavraSaida(const QString& Texto, const QString& Palavra) {
  // Without the emptiness test a blank reading would equal a blank word and count as the exit.
  return !Palavra.trimmed().isEmpty() && Texto.trimmed().toLower() == Palavra.trimmed().toLower();
}

QString TextoPrecoConsulta(const SessaoCaixa& S, const std::optional<double>& Preco) {
  // With no price the figure is a bare "0", while a chosen price of zero still shows two decimals.
  return S.Config.SimboloMoeda + QStringLiteral(" ") +
         (Preco ? FormatFloat(QStringLiteral("#,##0.00"), *Preco) : QStringLiteral("0"));
}

QString TextoConsultaNaoEncontrado() {
  return QStringLiteral("Produto não encontrado, tente outra vez ou fale com um de nossos Funcionarios !!!");
}

TeclaConsulta AcaoDaTecla(QChar Tecla, bool EscolhaVisivel) {
  if (!EscolhaVisivel) return TeclaConsulta::Nenhuma;
  const QChar t = Tecla.toUpper();
  if (t == u'T') return TeclaConsulta::Transfere;
  if (t == u'F') return TeclaConsulta::Finaliza;
  return TeclaConsulta::Nenhuma;
}
