#pragma once
// The rules of issuing, printing, exporting, correcting, cancelling and voiding
// an NF-e, without a database or
// a window: plain values in and out.
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

namespace nfetela {

// What the emission form (ordinal: 0 normal, 1 security form, 2 SCAN, 3 DPEC,
// 4 FS-DA, 5 SVC-AN, 6 SVC-RS, 7 SVC-SP, 8 offline) does with a built note.
enum class DespachoEmissao { Online, Fsda, Scan, Nada };
DespachoEmissao DespachoDaForma(int Forma, bool Scan);

// The virtual contingency authority of the issuer's state: its position in the
// emission forms (5 SVC-AN, 6 SVC-RS) and its name as the offer writes it.
int FormaContingenciaDoEstado(const QString& Uf);
QString NomeContingencia(int Forma);

// A layout refusal as the user reads it: each of the writer's alerts in the error
// ("TAG:...<det nItem="2">... ID:N12/CST(Código da Situação Tributária) - Nenhum
// valor informado.") told by its item (Itens: nItem to "code - description") and
// its field; the error as it is when it holds none.
QString ExplicaRecusaEsquema(const QString& Erro, const QMap<int, QString>& Itens);

// What a send's error text asks for.
enum class ErroEnvio { Devolucao, Denegacao, Duplicidade, Outro };
ErroEnvio ClasseErroEnvio(const QString& Erro);
bool ErroDeDuplicidade(const QString& Erro);
// The use-denied codes (110, 205, 301, 302).
bool NotaDenegada(int CStat);
// The texts the send shows.
QString TextoDenegacaoCadastral();
QString TextoRemontaDuplicidade();
QString TextoFsda();
// The company of a paired entry movement named in the exit's observation
// ("... [COMPANY EI-number] ..."): the text between the "[" and the blank before
// the entry's number, trimmed. An observation that does not hold the number
// falls back to the text from just after the first "[" to before the character
// before the first "EI". Searching by the number keeps a company whose name holds
// "EI" (LEITERIA) and an observation with an earlier "[" from giving another name.
QString EmpresaDoPar(const QString& Observacao, const QString& NumeroEntrada = QString());

// Status and environment of a note's backup file, read from its lines.
struct EstadoBackup {
  QString Autorizacao = QStringLiteral("Pendente Autorização");
  QString Ambiente;
};
EstadoBackup EstadoDoBackup(const QString& Xml);

// The print asks first unless the status is one of "Autorizado", "Cancelada",
// "FSDA", "DPEC".
bool ImprimeSemPerguntar(const QString& Autorizacao);
// A DPEC note's protocol text: its registration and date-time, when both are there.
QString ProtocoloDpec(const QString& NRegDPEC, const QString& DhRegDPEC);
// A row the contingency sending takes: "DPEC", "FSDA" or "NFCEOFFLINE".
bool PendenteDeContingencia(const QString& Autorizacao);
// A file name made from a key, a company or a danfe value: no path separator,
// no "..", no characters the file systems refuse; empty when nothing is left.
QString NomeArquivoSeguro(const QString& Texto);

// The e-mail's body (the portal's address and the maker's name given).
QString CorpoEmailNFe(const QString& Xml, const QString& RazaoSocial, const QString& Cnpj, const QString& Portal,
                      const QString& Fabricante);

// Correction letter: the text's counter, the letter's result as the page shows
// it, the next sequence after the highest stored (0 none), the limit (19).
QString ContadorCartaCorrecao(const QString& Texto);
QString ResultadoCartaCorrecao(const QString& XmlResposta);
int ProximaSequenciaCarta(int Maior);
bool LimiteCartas(int Sequencia);
// The event answer's advice for a date-time problem (578, 579).
QString AvisoDataHoraEvento(int CStat);

// Cancellation: the counter of a motive memo; the refusal of the panel (empty
// when it may go); the receivable's new document when the movement is kept
// under the number Novo: its "-F" suffix kept, a document without one the new
// number alone.
QString ContadorMotivo(const QString& Motivo);
// (What follows the old number Numero in it is kept whole, DocumentoDaEntradaNoNovoNumero.)
QString DocumentoRenumerado(const QString& Documento, const QString& Novo, const QString& Numero = QString());
// The movement is a service order (first two letters "OS").
bool MovimentoOrdemServico(const QString& Numero);

// The accountant's export: the folder of a company and the period's end date,
// the zip's name, the kinds' list of the query ("NFE", "NFC" or "NFE,NFC").
QString PastaContabilidade(const QString& Empresa, const QDate& Fim);
QString NomeZipContabilidade(bool NFe, bool NFCe, const QString& Empresa, const QDateTime& Agora);
QString TiposContabilidade(bool NFe, bool NFCe);
// The check boxes' rule: separation ticks both kinds; neither kind ticks all.
struct MarcasContabilidade {
  bool NFe = true, NFCe = true, Separar = false;
};
MarcasContabilidade AjustaMarcasContabilidade(MarcasContabilidade M);

}  // namespace nfetela
