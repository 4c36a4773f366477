/*
 * Reads a service or production order's header and items into comparable text, locks the order
 * while its payment is posted, and refuses that payment by throwing ERecusaLancamento when the
 * order has changed, vanished or been paid. A TabelasOrdem record picks the tables, so both kinds
 * share the same reading and comparing helpers. The capture takes the version without locks; the
 * posting first locks the header, hands that same record to the checks and, for a service order,
 * then closes it. The other functions tell whether an order is settled and whether its later terms
 * may still be posted.
 */
#include "pos/CxOrdemCapturadaRegras.h"

#include "app/core/FrmVariaveis_Venda.h"
#include "app/core/SessaoCaixa.h"
#include "common/core/Dinheiro.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "pos/CxCapturaProducaoRegras.h"
#include "pos/PagarRegras.h"

namespace {

// Where an order of each kind lives: its header (of kind Tipo) and its items.
struct TabelasOrdem {
  // Both table names are joined into the SQL as text, since a table name cannot be a bound
  // parameter, so they must stay constants of the program; Tipo is bound as :t.
  const char* Cabecalho;
  const char* Tipo;
  const char* Itens;
};
constexpr TabelasOrdem kOrdemServico{"os", "0", "osdet"};
constexpr TabelasOrdem kOrdemProducao{"producao", "Z", "produtos"};

// Fills :e, :n and :t for the header read, the paid test and the closing update, whose texts use
// these same three names.
ParametrosSql chaveOrdemCapturada(const QString& Empresa, const QString& Numero, const TabelasOrdem& T) {
  return {{QStringLiteral("e"), Empresa},
          {QStringLiteral("n"), Numero},
          {QStringLiteral("t"), QString::fromLatin1(T.Tipo)}};
}

// The header's total, state and what the capture carries into the sale; Trava
// locks the row (inside a posting).
OrdemTravada leOrdemCapturada(TZConnection* Rede, const QString& Empresa, const QString& Numero, const TabelasOrdem& T,
                              bool Trava) {
  TZQuery z(Rede);
  // Should a number occur twice, the lowest recno wins, so the capture, the lock and the checks
  // settle on the same row.
  AbreConsultaParametros(&z, Rede,
                         QStringLiteral("select * from ") + QLatin1String(T.Cabecalho) +
                             QStringLiteral(" where empresa=:e and numero=:n and tipo=:t order by recno limit 1") +
                             (Trava ? QStringLiteral(" for update") : QString()),
                         chaveOrdemCapturada(Empresa, Numero, T));
  // A query that did not open and one that found no row both return this default record; Existe
  // has to be tested before the other fields mean anything.
  OrdemTravada o;
  if (!z.Active() || z.IsEmpty()) return o;
  // A column the table lacks reads like a null one, as empty text (0 in the number reader below),
  // which lets one "select *" serve both header tables.
  const auto texto = [&z](const char* Coluna) {
    const TField* f = z.FindField(QString::fromLatin1(Coluna));
    return f && !f->IsNull() ? f->AsString() : QString();
  };
  const auto numero = [&z](const char* Coluna) {
    const TField* f = z.FindField(QString::fromLatin1(Coluna));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
  };
  o.Existe = true;
  o.Total = numero("total");
  // Only a service order has a state and a price type the capture takes (a
  // production order leaves the list by its receipt).
  const bool os = QLatin1String(T.Cabecalho) == QLatin1String("os");
  // Trimmed because the state is compared whole with "OK"; for a production order it stays empty,
  // and its payment is looked up by ordemProducaoPaga instead.
  if (os) o.Situacao = texto("situacao").trimmed();
  o.Cabecalho = CabecalhoOrdemCapturada(texto("cliente"), texto("vendedor"), os ? texto("tiposervico") : QString(),
                                        texto("observacao"), numero("descontototal"));
  return o;
}

// Takes the total from the header already read, so a locked header is not read a second time; an
// order that is not there gives empty text.
QString versaoOrdemCapturada(TZConnection* Rede, const QString& Empresa, const QString& Numero, const TabelasOrdem& T,
                             const OrdemTravada& Cabecalho, bool Trava) {
  if (!Cabecalho.Existe) return {};
  return VersaoDocumentoCapturado(Rede, QLatin1String(T.Itens), Empresa, Numero, Cabecalho.Total, Trava);
}

// Motivo follows the closing bracket directly and so brings its own leading space; Conselho comes
// without punctuation, as " !!!" is added here. Being noreturn, it lets the checks go on without
// an else.
[[noreturn]] void recusaOrdemCapturada(const SessaoCaixa& S, const QString& Nome, const QString& Numero,
                                       const QString& Motivo,
                                       const QString& Conselho = QStringLiteral("Exclua os itens da ordem")) {
  throw ERecusaLancamento(S.Apelido() + QStringLiteral(", a ") + Nome + QStringLiteral(" [") + Numero + u']' + Motivo +
                          QStringLiteral("; este pagamento não foi gravado. ") + Conselho + QStringLiteral(" !!!"));
}

[[noreturn]] void recusaOrdemJaPaga(const SessaoCaixa& S, const QString& Nome, const QString& Numero) {
  recusaOrdemCapturada(S, Nome, Numero, QStringLiteral(" já foi paga em outro caixa"));
}

// Has to run before the other checks: a missing order carries an empty Situacao, which would pass
// for a service order still open.
void confereOrdemExiste(const SessaoCaixa& S, const QString& Numero, const OrdemTravada& Ordem, const QString& Nome) {
  if (!Ordem.Existe) recusaOrdemCapturada(S, Nome, Numero, QStringLiteral(" não existe mais"));
}

// The order as the capture read it, or the refusal naming its amount now.
void confereVersaoCapturada(const SessaoCaixa& S, const TVendaEmCurso& Venda, const QString& Numero,
                            const OrdemTravada& Ordem, const TabelasOrdem& T, const QString& Nome) {
  if (Venda.VersaoCapturada.isEmpty()) return;
  // Its header too, as the capture copied it into the sale.
  if (versaoOrdemCapturada(S.Rede, S.Empresa, Numero, T, Ordem, true) + u'#' + Ordem.Cabecalho ==
      Venda.VersaoCapturada)
    return;
  // The amount shown is rounded to money, while the comparison covers items and header too, so an
  // order with only its note changed is refused with the amount it had before.
  recusaOrdemCapturada(S, Nome, Numero,
                       QStringLiteral(" foi alterada depois de capturada: o seu valor agora é de [") +
                           TextoDinheiro(ArredondaDinheiro(Ordem.Total)) + u']',
                       QStringLiteral("Exclua os itens e capture a ordem de novo"));
}

// Paid: a receivable or a till movement carries the production order's number
// (read after the order's lock, so a payment committed before it is seen).
bool ordemProducaoPaga(TZConnection* Rede, const QString& Empresa, const QString& Numero) {
  // The query looks for the order on condition that it has no receipt, so an empty result means
  // paid. An order that does not exist would come out the same way, which is why the callers
  // establish its existence first.
  TZQuery z(Rede);
  AbreConsultaParametros(&z, Rede,
                         QStringLiteral("select recno from producao where empresa=:e and numero=:n and tipo=:t") +
                             SemRecebimentoProducao() + QStringLiteral(" limit 1"),
                         chaveOrdemCapturada(Empresa, Numero, kOrdemProducao));
  return z.Active() && z.IsEmpty();
}

// Closed by a payment (the order read as O): a service order in the state
// "OK", a production order with a receivable or till movement of its number.
bool ordemFechada(const SessaoCaixa& S, const QString& Numero, bool Os, const OrdemTravada& O) {
  return Os ? O.Situacao.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0
            : ordemProducaoPaga(S.Rede, S.Empresa, Numero);
}

}  // namespace

// A header total of 150 with three items adding up to 150 and 5 units gives
// "150.0000|3|150.0000|5.0000". The fixed four decimals make equal amounts equal text. A document
// without items still gets a text, with zeros, because an aggregate query returns one row even
// then.
QString VersaoDocumentoCapturado(TZConnection* Rede, const QString& TabelaItens, const QString& Empresa,
                                 const QString& Numero, double Total, bool Trava) {
  TZQuery z(Rede);
  AbreConsultaParametros(&z, Rede,
                         QStringLiteral("select count(*),coalesce(sum(total),0),coalesce(sum(qtde),0) from ") +
                             TabelaItens + QStringLiteral(" where numero=:n and empresa=:e") +
                             (Trava ? QStringLiteral(" lock in share mode") : QString()),
                         {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}});
  if (!z.Active() || z.IsEmpty()) return {};
  const auto casas = [](double v) { return QString::number(v, 'f', 4); };
  return casas(Total) + u'|' + z.Fields(0)->AsString() + u'|' + casas(z.Fields(1)->AsFloat()) + u'|' +
         casas(z.Fields(2)->AsFloat());
}

// An empty field keeps its place between the bars: without a price type the text reads like
// "12|3||note|0.0000". The payment compares it whole, so the order of the fields and the decimals
// must match what the capture stored.
QString CabecalhoOrdemCapturada(const QString& Cliente, const QString& Vendedor, const QString& TipoServico,
                                const QString& Observacao, double Desconto) {
  return QStringList{Cliente, Vendedor, TipoServico, Observacao, QString::number(Desconto, 'f', 4)}.join(u'|');
}

QString VersaoOrdemServico(TZConnection* Rede, const QString& Empresa, const QString& Numero) {
  return versaoOrdemCapturada(Rede, Empresa, Numero, kOrdemServico,
                              leOrdemCapturada(Rede, Empresa, Numero, kOrdemServico, false), false);
}

QString VersaoOrdemProducao(TZConnection* Rede, const QString& Empresa, const QString& Numero) {
  return versaoOrdemCapturada(Rede, Empresa, Numero, kOrdemProducao,
                              leOrdemCapturada(Rede, Empresa, Numero, kOrdemProducao, false), false);
}

// The row stays locked until the posting's transaction ends, so the record returned here is still
// true when the checks and the closing use it.
OrdemTravada TravaOrdemServico(const SessaoCaixa& S, const QString& Numero) {
  return leOrdemCapturada(S.Rede, S.Empresa, Numero, kOrdemServico, true);
}

OrdemTravada TravaOrdemProducao(const SessaoCaixa& S, const QString& Numero) {
  return leOrdemCapturada(S.Rede, S.Empresa, Numero, kOrdemProducao, true);
}

// Payment is tested before the version, so an order both paid and altered is reported as paid, the
// reason the cashier needs first.
void ConfereOrdemServicoPaga(const SessaoCaixa& S, const TVendaEmCurso& Venda, const QString& Numero,
                             const OrdemTravada& Ordem) {
  const QString nome = QStringLiteral("ordem");
  confereOrdemExiste(S, Numero, Ordem, nome);
  if (Ordem.Situacao.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0) recusaOrdemJaPaga(S, nome, Numero);
  confereVersaoCapturada(S, Venda, Numero, Ordem, kOrdemServico, nome);
}

void ConfereOrdemProducaoPaga(const SessaoCaixa& S, const TVendaEmCurso& Venda, const QString& Numero,
                              const OrdemTravada& Ordem) {
  const QString nome = QStringLiteral("ordem de produção");
  confereOrdemExiste(S, Numero, Ordem, nome);
  // Asks the database again rather than the locked record, since a production order's header has
  // no state telling that it was paid.
  if (ordemProducaoPaga(S.Rede, S.Empresa, Numero)) recusaOrdemJaPaga(S, nome, Numero);
  confereVersaoCapturada(S, Venda, Numero, Ordem, kOrdemProducao, nome);
}

void FechaOrdemServicoPaga(const SessaoCaixa& S, const QString& Numero) {
  // The state test inside the update makes the row count the answer: 1 closed it now, 0 found it
  // closed already. The null test is needed because null<>'OK' is not true in SQL.
  if (ExecutaSqlLancamentoContando(QStringLiteral("update os set situacao='OK' where numero=:n and empresa=:e and "
                                                  "tipo=:t and (situacao<>'OK' or situacao is null)"),
                                   chaveOrdemCapturada(S.Empresa, Numero, kOrdemServico), S.Rede) == 0)
    recusaOrdemJaPaga(S, QStringLiteral("ordem"), Numero);
}

void RecusaOrdemSemCaptura(const SessaoCaixa& S) {
  // A line the counter itself copied (kind "B") is no till's capture.
  TZQuery linhas(S.Local);
  // The coalesce keeps lines whose tipo is null; compared directly with 'B' they would drop out of
  // the result.
  AbreConsultaParametros(&linhas, S.Local,
                         QStringLiteral("select distinct numero from ") + S.TabelaMaquina(QStringLiteral("itbalcao")) +
                             QStringLiteral(" where (numero like :os or numero like :op) and coalesce(tipo,'')<>'B'"),
                         {{QStringLiteral("os"), QStringLiteral("OS-%")}, {QStringLiteral("op"), QStringLiteral("OP-%")}});
  // Numbers with no order behind them are passed over; the first order that does exist ends the
  // loop with a refusal, either as paid or as lacking its capture.
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    const QString numero = linhas.Fields(0)->AsString().trimmed();
    const bool os = numero.startsWith(QLatin1String("OS"));
    const OrdemTravada o = leOrdemCapturada(S.Rede, S.Empresa, numero, os ? kOrdemServico : kOrdemProducao, true);
    if (!o.Existe) continue;
    const QString nome = os ? QStringLiteral("ordem de serviço") : QStringLiteral("ordem de produção");
    // Paid at another till meanwhile: its goods were sold there.
    if (ordemFechada(S, numero, os, o)) recusaOrdemJaPaga(S, nome, numero);
    recusaOrdemCapturada(S, nome, numero,
                         QStringLiteral(" está nesta venda sem a sua captura (o caixa foi reiniciado depois dela)"),
                         QStringLiteral("Exclua os itens da ordem e capture-a de novo"));
  }
}

bool OrdemCapturadaPaga(const SessaoCaixa& S, const QString& Numero) {
  const QString numero = Numero.trimmed();
  const bool os = numero.startsWith(QLatin1String("OS"));
  // A number with another prefix, such as a sale's "VN-", is answered without touching the
  // database.
  if (!os && !numero.startsWith(QLatin1String("OP"))) return false;
  const OrdemTravada o = leOrdemCapturada(S.Rede, S.Empresa, numero, os ? kOrdemServico : kOrdemProducao, false);
  return o.Existe && ordemFechada(S, numero, os, o);
}

qint64 RecnoDocumentoDoCaixa(const SessaoCaixa& S, const QString& Numero) {
  TZQuery z(S.Rede);
  AbreConsultaParametros(&z, S.Rede,
                         QStringLiteral("select recno from ") + TabelaDocumentoVenda(Numero) +
                             QStringLiteral(" where empresa=:e and numero=:n order by recno limit 1"),
                         {{QStringLiteral("e"), S.Empresa}, {QStringLiteral("n"), Numero}});
  return z.Active() && !z.IsEmpty() ? z.Fields(0)->AsString().toLongLong() : 0;
}

// Locks the document's row before looking for a payment, so a payment committed by another till
// before the lock is seen. A sale or service order needs only to be there still; the second test
// applies to production orders.
QString RecusaPrazosDoCaixa(const SessaoCaixa& S, TZConnection* Rede, const QString& Numero, qint64 Recno) {
  const QString tabela = TabelaDocumentoVenda(Numero);
  const QString naoLancados = QStringLiteral("; os prazos deste pagamento não foram lançados !!!");
  TZQuery z(Rede);
  AbreConsultaParametros(&z, Rede,
                         QStringLiteral("select recno from ") + tabela +
                             QStringLiteral(" where empresa=:e and numero=:n limit 1 for update"),
                         {{QStringLiteral("e"), S.Empresa}, {QStringLiteral("n"), Numero}});
  if (z.Active() && z.IsEmpty())
    return S.Apelido() + QStringLiteral(", o documento [") + Numero +
           DocumentoForaDaEmpresa(Rede, tabela, S.Empresa, Numero, Recno) + naoLancados;
  if (tabela == QLatin1String(kOrdemProducao.Cabecalho) && ordemProducaoPaga(Rede, S.Empresa, Numero))
    return S.Apelido() + QStringLiteral(", a ordem de produção [") + Numero +
           QStringLiteral("] já foi paga em outro caixa") + naoLancados;
  return {};
}
