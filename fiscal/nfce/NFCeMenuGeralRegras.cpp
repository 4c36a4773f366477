/*
 * Builds the texts and statements the management window shows or runs, and keeps the two things it
 * shares with other modules: the installed contingency batch and the flag that the batch is
 * running. The statements all go through nfcetela::SqlLista, except the counters' own grouped
 * query. Both shared values live in function-local statics, one for the whole program.
 */
#include "fiscal/nfce/NFCeMenuGeralRegras.h"

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/NFCeValoresSql.h"

namespace nfcemenu {

namespace {
// Built on the first call, so a module may install its batch at any point of the start-up.
EnvioContingenciaMenu& envio() {
  static EnvioContingenciaMenu e;
  return e;
}
}  // namespace

const char* const SemUltimaVendaCancelar =
    ", venda não localizada ou já cancelada. Não é possível excluir as anteriores.";
const char* const SemUltimaVendaImprimir = ", última venda não localizada, impossível continuar!";
const char* const ListaVazia =
    ", não foi encontrado um danfe para o número de movimento indicado, filtre pelo menos um registro!";

// A window of 800 x 600 on a 1024 x 768 screen opens at 112, 70: (768 - 627) / 2 is 70.5, cut to
// 70. A window larger than the screen gets a negative position.
PosicaoJanela PosicaoInicialMenu(int LarguraTela, int AlturaTela, int Largura, int Altura) {
  return {(LarguraTela - Largura) / 2, (AlturaTela - (Altura + 27)) / 2};
}

// The search leaves r alone when it finds nothing, hence the empty result.
QString ExtraiEntreTags(const QString& Documento, const QString& Abre, const QString& Fecha) {
  QString r;
  nfcetela::ExtractBetweenTags(Documento, Abre, Fecha, r);
  return r;
}

Situacoes ContaSituacoes(TZConnection* Rede, const QString& Empresa) {
  Situacoes s;
  const QList<QStringList> linhas = kvschema::Linhas(
      Rede, QStringLiteral("select autorizacao,coalesce(count(*),0) from danfe where danfe.empresa=%1 and "
                           "tiponfcnfe='NFC' group by autorizacao")
                .arg(EntreAspas(Empresa)));
  for (const QStringList& l : linhas) {
    // Compared letter by letter, accents included; a state outside these four adds to no counter.
    const QString estado = l.value(0);
    const int n = l.value(1).toInt();
    if (estado == u"NFCEOFFLINE") s.Contingencia += n;
    else if (estado == u"Pendente Autorização") s.Pendente += n;
    else if (estado == u"Autorizado") s.Emitida += n;
    else if (estado == u"Cancelada") s.Cancelada += n;
  }
  return s;
}

QStringList TextosSituacoes(const Situacoes& s) {
  return {QStringLiteral("Contingência %1").arg(s.Contingencia),
          QStringLiteral("Pendente de Autorização %1").arg(s.Pendente), QStringLiteral("Emitida %1").arg(s.Emitida),
          QStringLiteral("Cancelada %1").arg(s.Cancelada)};
}

// Cauda must bring no "order by" of its own, since one is appended. With an empty tail the column
// is ignored.
QString SqlOrdenado(const QString& Cauda, int Coluna) {
  static const char* campos[] = {"numero", "notafiscal", "cliente", "recno", "recno", "autorizacao"};
  const QString campo = QLatin1String(Coluna >= 0 && Coluna < 6 ? campos[Coluna] : "recno");
  if (Cauda.trimmed().isEmpty()) return nfcetela::SqlLista(QStringLiteral("order by danfe.recno desc"));
  return nfcetela::SqlLista(Cauda + QStringLiteral(" order by danfe.") + campo + QStringLiteral(" desc"));
}

int LinhaDoRecno(const nfcetela::ListaNFCe& Lista, const QString& Recno) {
  for (int i = 0; i < Lista.Quantidade(); ++i)
    if (Lista.Linha(i).Recno.compare(Recno, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString SqlMovimento(const QString& Empresa, const QString& Numero) {
  return nfcetela::SqlLista(QStringLiteral("where tiponfcnfe='NFC' and empresa=%1 and numero=%2")
                                .arg(EntreAspas(Empresa), EntreAspas(Numero)) +
                            nfce::OrdemDasNotasDoMovimento());
}

QString SemDanfe(const QString& Numero, const QString& Final) {
  return QStringLiteral(", não foi encontrado um danfe válido para o número [") + Numero + QStringLiteral("], ") +
         Final;
}

QString TituloCancelamento(const QString& Numero, const QString& Cliente) {
  return QStringLiteral("Cancelamento do movimento [") + Numero + QStringLiteral("] cliente [") + Cliente +
         QStringLiteral("]");
}

void DefineEnvioContingenciaMenu(EnvioContingenciaMenu Envio) { envio() = std::move(Envio); }
// Test the function before calling it: an empty std::function throws.
const EnvioContingenciaMenu& EnvioContingenciaDoMenu() { return envio(); }

// Atomic because the flag may be read and written from different threads; VerificaReenvioNFCe
// looks at it before starting a re-send.
std::atomic<bool>& LoteContingenciaMenu() {
  static std::atomic<bool> lote{false};
  return lote;
}

}  // namespace nfcemenu
