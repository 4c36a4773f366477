#pragma once
// The prints of the NFS-e screen on the report kit's pages: the RPS (the
// provisional receipt, after generation) and the NFS-e (after it was
// authorised), with the issuer and its logo, the taker, the services of the
// movement one a line, the taxation, the values as the RPS batch carries them
// and, for the NFS-e, its number, emission and protocol as the movement's
// header stores them (nf, emissao, protocolo). Both go to the preview the
// screen installs, to the program's current printer or to a PDF; the e-mail of
// the note (its pages as inline pictures) and of an exported PDF are prepared
// here too. Widget-free.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "fiscal/nfse/NFSeLote.h"
#include "fiscal/nfse/NFSeTelaRegras.h"
#include "platform/KvRelatorioPaginas.h"

class TZConnection;

namespace nfse {

// The print mode of rgImpressao: item 0 the RPS, any other the NFS-e.
enum class ModoImpressaoNFSe { RPS, NFSe };
ModoImpressaoNFSe ObterModoImpressao(int ItemImpressao);

// One service of the movement as printed.
struct ServicoImpressaoNFSe {
  QString Codigo, Descricao, Unidade;
  double Quantidade = 0;
  Currency Unitario, Desconto, Total;
  double Aliquota = 0;
};

// What the prints show: the screen's value (issuer, taker, settings), the
// values of the RPS batch by their keys ("ValorServicos", "AliquotaISS" ...),
// the services, and what the movement's header stores of the authorised note.
struct DocumentoNFSe {
  TelaNFSe Tela;
  QList<QPair<QString, QString>> Rps;
  QList<ServicoImpressaoNFSe> Servicos;
  QString NumeroNFSe, Protocolo, Emissao, ChaveAcesso;
  // The batch's value of a key (empty when absent).
  QString Valor(const QString& Chave) const;
};

// Reads the movement of the screen's value for its print: its services in the
// batch's order, the batch's values computed as the generation writes them, and
// the header's nf, emissao and protocolo (the header as it stands now, so a
// number stored by a query shows at once). The authorised note's XML, when it
// carries them, gives the number and the access key the header lacks. False
// with the reason when the movement's items cannot be read.
bool LeDocumentoNFSe(TZConnection* Rede, const TelaNFSe& T, const QString& Xml, const QDateTime& Agora,
                     DocumentoNFSe& D, QString* Erro = nullptr);

// The authorised NFS-e's number, access key and processing moment as its XML
// (the national standard's infNFSe) carries them; empty texts when absent.
struct NotaNoXmlNFSe {
  QString Numero, Chave, Processamento;
};
NotaNoXmlNFSe LeNotaDoXmlNFSe(const QString& Xml);

struct OpcoesImpressaoNFSe {
  ModoImpressaoNFSe Modo = ModoImpressaoNFSe::RPS;
  QString Logo;  // the issuer's logo file ("LogotipoEmitente"); none: no logo
  bool Homologacao = false;
};
kv::rel::Paginas PaginasNFSe(const DocumentoNFSe& D, const OpcoesImpressaoNFSe& Opcoes);

// The pages' way out: to Visualiza when asked for a preview, to the file
// ArquivoPdf when named, else to the program's current printer. Raises with
// the reason when they could not go out.
void SaidaPaginasNFSe(const kv::rel::Paginas& Paginas, const std::function<void(const kv::rel::Paginas&)>& Visualiza,
                      const QString& ArquivoPdf);

// ---- The e-mail

// The program's mail account in configgeral is complete: account, password,
// server, port and security mode all filled.
bool ContaEmailCompletaNFSe(TZConnection* Rede);
MensagemNFSe AvisoContaEmailNFSe();
MensagemNFSe AvisoTomadorSemEmailNFSe();
// " não existe nota gerada para este movimento. impossivel gerar <Acao> !!!"
MensagemNFSe AvisoSemNotaNFSe(const QString& Acao);

// The note's e-mail through the composer: "pdfrel.pdf", its page pictures
// p001pdfrel.jpg … (earlier ones deleted first), the body "webmail.htm" with
// page n as the inline picture "cid:IMAGEn" and the display page
// "webxml.htm", in the program folder; "webrelt.htm" and "webrel.htm" deleted.
// The pictures in page order (a failure of the pictures told to Usuario);
// nullopt with the reason when the PDF could not be written.
std::optional<QStringList> PreparaEmailNFSe(const QString& Usuario, const kv::rel::Paginas& Paginas,
                                            QString* Erro = nullptr);
QString AssuntoEmailNFSe();

// An exported PDF mailed with the program's account to Destino as the only
// attachment ("Enviar por Email" of the settings). The sender's status when
// it was not sent.
struct ResultadoEmailPdfNFSe {
  bool Enviado = false;
  QString Status;
};
ResultadoEmailPdfNFSe EnviaEmailPdfNFSe(TZConnection* Rede, const QString& Destino, const QString& ArquivoPdf);

}  // namespace nfse
