/*
 * Decides whether a stored movement may go out as an NFC-e and gets its row ready for it. The
 * number's prefix picks the table, RecusaEmissao only reads and hands back a refusal text, and
 * CompletaDados does the writing. CompletaDados does not look for exchange items itself, so the
 * refusal has to be asked for before it. The two window openers installed at the end are the state
 * kept here, shared by the whole process.
 */
#include "fiscal/nfce/CxGeralNotaFiscalRegras.h"

#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfce/NFCeValoresSql.h"

namespace cxnotafiscal {

namespace {
// Built on the first call, so another module may install its opener during static initialisation
// whatever the order. Until then the function held is empty.
AberturaDocumentoConsumidor& documento() {
  static AberturaDocumentoConsumidor a;
  return a;
}
AberturaMovimentoVenda& movimento() {
  static AberturaMovimentoVenda a;
  return a;
}
}  // namespace

QString TabelaDoMovimento(const QString& Numero) {
  // An empty text is found in any string, so without the isEmpty test a blank number would go to
  // "os". "DAV00012" gives "DAV" and the table os; "000123" gives "000" and venda.
  const QString prefixo = Numero.left(3);
  return !prefixo.isEmpty() && QStringLiteral("DAV,OS-").contains(prefixo) ? QStringLiteral("os")
                                                                           : QStringLiteral("venda");
}

bool NumeroVazio(const QString& Texto) {
  // A zero is a digit too: "000" counts as filled in, while "  -  " counts as blank.
  for (const QChar c : Texto)
    if (c.isDigit()) return false;
  return true;
}

QString UltimaVenda(const SessaoPrograma& Sessao, const QString& DoCaixa) {
  // A number the till knows comes back as given, and no query is run.
  if (!DoCaixa.trimmed().isEmpty()) return DoCaixa;
  return kvschema::Valor(
             EscolheConexao(Sessao.Local, Sessao.Rede),
             QStringLiteral("select ultimavenda from ") + Sessao.TabelaConfig + QStringLiteral(" limit 0,1"))
      .trimmed();
}

QString RecusaEmissao(TZConnection* Rede, const QString& Empresa, const QString& Numero, const QString& Cfop) {
  // Tested before the database is touched: a blank operation code is refused whatever the movement
  // holds.
  if (Cfop.trimmed().isEmpty())
    return QStringLiteral(
        ", não é possível emitir a NFC-e diretamente pois não foi definido na configuração a CFOP será "
        "necessário va em configuração + variaveis globais !!!");
  // One exchange line (tipo 'X') is enough to refuse the whole movement.
  if (kvschema::TemLinha(Rede, QStringLiteral("select recno from vendadet where numero=%1 and empresa=%2 and "
                                              "tipo='X' limit 1")
                                   .arg(EntreAspas(Numero), EntreAspas(Empresa))))
    return QStringLiteral(
        ", no movimento indicado existem itens de troca e a nota fiscal de consumidor eletrônica não contempla troca "
        "de produtos!\r\nA operação será abortada!");
  return {};
}

QString ClienteDaVenda(TZConnection* Rede, const QString& Empresa, const QString& Numero) {
  return kvschema::Valor(Rede, QStringLiteral("select cliente from venda where numero=%1 and empresa=%2 limit 1")
                                   .arg(EntreAspas(Numero.trimmed()), EntreAspas(Empresa)))
      .trimmed();
}

Completado CompletaDados(TZConnection* Rede, const QString& Empresa, const QString& Numero, const QString& Cfop,
                         QString* Recusa) {
  Completado c;
  const QString tabela = TabelaDoMovimento(Numero);
  // The coalesce turns a null model or nature into an empty text, which then compares as different
  // from "65" or from Cfop and leads to the update.
  const QStringList l =
      kvschema::Linha(Rede, QStringLiteral("select recno,coalesce(modelo,''),coalesce(natureza,'') from %1 where "
                                           "empresa=%2 and numero=%3 limit 1")
                                .arg(tabela, EntreAspas(Empresa), EntreAspas(Numero)));
  if (l.size() < 3) {
    if (Recusa)
      *Recusa = QStringLiteral(", não foi encontrada venda [") + Empresa + u' ' + Numero + QStringLiteral("] !!!");
    return c;
  }
  c.Achou = true;
  const QString recno = l[0];
  // Never over the model of a note the movement was numbered with (an NF-e, a
  // CF-e, here or at another workstation since the read above): the NFC-e
  // screen then refuses the movement instead of relabelling that note.
  const QString semNotaDeOutroModelo =
      QStringLiteral("(nf is null or trim(leading '0' from trim(nf))='' or coalesce(trim(modelo),'') in ('','65'))");
  // Nor over the nature of operation of a note issued for it (an NF-e of
  // another operation, an NFC-e authorised or offline): the movement keeps the
  // one its note states.
  if (l[2].trimmed() != Cfop) {
    // The guard is part of the where clause, so it is judged on the row as it stands at the write,
    // not on the values read above. An nf of "000000" trims to nothing and counts as no number.
    const QString sql = QStringLiteral("update %1 m set natureza=:cfop where recno=:r and ").arg(tabela) +
                        semNotaDeOutroModelo + QStringLiteral(" and not ") +
                        nfce::NotaEmitidaSql(QStringLiteral("m.empresa"), QStringLiteral("m.numero"));
    ExecutaLancamento(
        [&] {
          c.Natureza =
              ExecutaSqlLancamentoContando(sql, {{QStringLiteral("cfop"), Cfop}, {QStringLiteral("r"), recno}}, Rede) >
              0;
        },
        Rede);
  }
  // This update has no test for an issued note, unlike the one above, so either flag may come back
  // true without the other. A flag is true only when its update counted a row.
  if (l[1].trimmed() != u"65") {
    const QString sql = QStringLiteral("update %1 set modelo='65' where recno=:r and ").arg(tabela) +
                        semNotaDeOutroModelo;
    ExecutaLancamento(
        [&] { c.Modelo = ExecutaSqlLancamentoContando(sql, {{QStringLiteral("r"), recno}}, Rede) > 0; }, Rede);
  }
  return c;
}

QString PerguntaEmissao(const QString& Numero) {
  return QStringLiteral(", deseja emitir NFC-e da venda [") + Numero + QStringLiteral("] ?");
}

// A later call replaces the opener, and an empty function removes it. Callers must test the
// getter's result before calling it, since an empty std::function throws.
void DefineDocumentoConsumidorNFCe(AberturaDocumentoConsumidor Abertura) { documento() = std::move(Abertura); }
const AberturaDocumentoConsumidor& DocumentoConsumidorNFCe() { return documento(); }
void DefineAberturaMovimentoVenda(AberturaMovimentoVenda Abertura) { movimento() = std::move(Abertura); }
const AberturaMovimentoVenda& AberturaDoMovimentoVenda() { return movimento(); }

}  // namespace cxnotafiscal
