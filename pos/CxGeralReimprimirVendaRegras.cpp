/*
 * Finds a stored sale or service order by the number typed and prints it again, through a report
 * template or in the receipt layout. LocalizaDocumento fills a Documento whose number, client and
 * seller then feed the question and Reimprime. Reimprime does not test Achou itself, so the
 * lookup's outcome has to be checked before printing. The overloads without a session take the
 * program's and hand it to the full version.
 */
#include "pos/CxGeralReimprimirVendaRegras.h"

#include "pos/CxCaixaRegras.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/nfce/CxGeralNotaFiscalRegras.h"
#include "pos/CxCaixaImp.h"
#include "pos/CxSessaoCaixa.h"

namespace reimpressao {

QString UltimoDocumento(const SessaoPrograma& Sessao) { return cxnotafiscal::UltimaVenda(Sessao); }

QString NumeroInicial(const QString& Ultimo, const QString& AnoCurto) {
  // A last number made only of blanks counts as none. VN-00000001/a0 gives 00000001/a0: the three
  // characters of the prefix are skipped and the eleven after them kept.
  if (!Ultimo.trimmed().isEmpty()) return Ultimo.mid(3, 11);
  return QStringLiteral("00000000/") + AnoCurto;
}

QString NumeroCompleto(bool Os, const QString& Texto) {
  return (Os ? QStringLiteral("OS-") : QStringLiteral("VN-")) + Texto;
}

Documento LocalizaDocumento(const SessaoCaixa& S, bool Os, const QString& Texto) {
  Documento d;
  const QString numero = NumeroCompleto(Os, Texto);
  // The values joined with ";" pair with Empresa;numero in that order. ResultadoLocaliza holds the
  // columns from index 1 as listed (recno, numero, cliente, vendedor), so a change to the list
  // moves the indexes read below.
  LocalizaCampo(Os ? QStringLiteral("os") : QStringLiteral("venda"), S.Rede, QStringLiteral("Empresa;numero"),
                S.Empresa + QLatin1Char(';') + numero, QStringLiteral("recno,numero,cliente,vendedor"));
  d.Achou = !ResultadoLocaliza[1].isEmpty();
  d.Numero = ResultadoLocaliza[2];
  d.Cliente = ResultadoLocaliza[3];
  d.Vendedor = ResultadoLocaliza[4];
  if (!d.Achou)
    d.Recusa = S.Apelido() +
               (Os ? QStringLiteral(", a Ordem de serviço de número ") : QStringLiteral(", a venda de número ")) +
               numero + QStringLiteral(" não foi encontrada no movimento de estoque+venda.");
  return d;
}

Documento LocalizaDocumento(bool Os, const QString& Texto, const QString& Empresa) {
  // Works on a copy: the other company holds for this lookup alone, and the rest of the session
  // stays the program's.
  SessaoCaixa s = SessaoCaixaDoPrograma();
  s.Empresa = Empresa;
  return LocalizaDocumento(s, Os, Texto);
}

QString Pergunta(const SessaoCaixa& S, const Documento& d) {
  return S.Apelido() + QStringLiteral(", deseja realmente re-imprimir ") + d.Numero + QStringLiteral(", ") +
         QStringLiteral("Cliente [ ") + d.Cliente + QStringLiteral(" ]");
}

QString Pergunta(const Documento& d) { return Pergunta(SessaoCaixaDoPrograma(), d); }

QString TextoLiberacao(const QString& Texto) {
  return QStringLiteral("Liberação de Reimpressão venda [VN-") + Texto + QLatin1Char(']');
}

bool Reimprime(const SessaoCaixa& S, const QString& Formulario, bool Os, const Documento& Doc, QObject* Origem) {
  const QString& numero = Doc.Numero;
  TCaixaImpressao c(S);
  if (!Formulario.isEmpty()) {
    // The till's report template in place of the layout of the receipt type.
    const bool ok =
        c.ImpressaoExtraCaixa(Formulario, Os ? QStringLiteral("os") : QStringLiteral("venda"),
                              Os ? QStringLiteral("osdet") : QStringLiteral("vendadet"), S.Empresa, numero);
    c.FormClose();
    return ok;
  }
  // The old sale's own client, seller and consumer, never those of the till's
  // current sale.
  const VendaRecibo venda{numero, Doc.Cliente, Doc.Vendedor, true};
  const QString papel = S.Config.CaixaPapel.trimmed();
  // Os picks the pair of tables; the remaining arguments are the same for both kinds. The outcome
  // is kept first because FormClose has to run before the return, after a failed print too.
  const bool ok =
      Os ? c.NotaVenda(QStringLiteral("os"), QStringLiteral("osdet"), S.Empresa, venda, QStringLiteral("V"), Origem, 0,
                       papel, QStringLiteral("recpag"), QString())
         : c.NotaVenda(QStringLiteral("Venda"), QStringLiteral("VendaDet"), S.Empresa, venda, QStringLiteral("V"),
                       Origem, 0, papel, QStringLiteral("recpag"), QString());
  c.FormClose();
  return ok;
}

bool Reimprime(const SessaoCaixa& S, bool Os, const Documento& Doc, QObject* Origem) {
  // The session's own template goes first, then the one of the till's paper. If both are empty,
  // the full version prints the receipt layout.
  return Reimprime(S,
                   S.Config.FormularioImpressaoCaixa.isEmpty() ? FormularioDoPapelCaixa(S)
                                                               : S.Config.FormularioImpressaoCaixa,
                   Os, Doc, Origem);
}

bool Reimprime(bool Os, const Documento& Doc, QObject* Origem) {
  return Reimprime(SessaoCaixaDoPrograma(), Os, Doc, Origem);
}

QString DetalheLog(const QString& Numero) {
  return QStringLiteral("Reimpressão de Venda [") + Numero + QLatin1Char(']');
}

}  // namespace reimpressao
