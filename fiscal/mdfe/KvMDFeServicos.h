#pragma once
// The MDF-e component: the configuration the settings give it, the list of
// manifests and the list of events (one event a send), and the authority's
// services of layout 3.00 in SOAP 1.2 over HTTPS with the company's A1
// certificate: service status, reception (asynchronous lot, then the result by
// the receipt, retried), query by key, the events cancellation (110111) and
// closing (110112), and the manifests not closed of a CNPJ. Each service keeps
// its answer (Resposta) with the values the screen shows.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

#include "fiscal/mdfe/KvMDFe.h"
#include "platform/KvDFeSSL.h"

namespace mdfe {

struct ConfiguracaoMDFe {
  int Ambiente = 2;      // 1 production, 2 homologation
  int FormaEmissao = 1;  // 1 normal, 2 contingency
  QString UF;            // the issuer's state
  QString PastaSchemas;
  QString PastaSalvar;  // where requests and answers are kept (empty: nowhere)
  bool Salvar = true;
  int Tentativas = 5;
  int IntervaloTentativasMs = 1000;
  // The table of service addresses (INI text); empty: the program's own.
  QString TabelaServicos;
  // Each service's answer is shown (OnVisualizar) as it arrives.
  bool Visualizar = false;
};

// The program's own table of the authoriser's addresses (INI text).
QString TabelaServicosPadraoMDFe();

// The answer of the last service, as the screens show it.
struct RespostaMDFe {
  int tpAmb = 0;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  QDateTime dhRecbto;
  int tMed = 0;
  QDateTime dhRetorno;
  QString nProt;
  QString nRec;
  QString Mensagem;     // the service's message text (the request sent)
  QString Xml;          // the answer's text (the service's result element)
  QString XmlCompleto;  // the whole SOAP answer
};

enum class TipoEventoMDFe { Cancelamento = 110111, Encerramento = 110112 };

struct EventoMDFe {
  TipoEventoMDFe tpEvento = TipoEventoMDFe::Cancelamento;
  QString chMDFe, CNPJ;
  QDateTime dhEvento;  // invalid: now, in the issuer's zone
  int nSeqEvento = 1;
  QString nProt;
  QString xJust;
  QDate dtEnc;
  int cUF = 0, cMun = 0;
  // Filled by the send.
  QString xmlEvento;      // signed eventoMDFe
  QString xmlRetorno;     // retEventoMDFe
  QString xmlProcessado;  // procEventoMDFe when registered
  int cStat = 0;
  QString xMotivo, nProtEvento, xEvento;
  QString Id() const;
};

struct ManifestoNaoEncerrado {
  QString chMDFe, nProt;
};

enum class EstadoMDFe { Ocioso, StatusServico, Enviando, Recebendo, Consultando, Evento, NaoEncerrados };

class TKvMDFe {
public:
  TDFeSSL SSL;
  ConfiguracaoMDFe Config;
  std::vector<Manifesto> Manifestos;
  std::vector<EventoMDFe> Eventos;
  RespostaMDFe Resposta;
  std::vector<ManifestoNaoEncerrado> NaoEncerrados;
  std::function<void(EstadoMDFe)> OnStatusChange;
  // With Config.Visualizar: the service's name, status and reason of each answer.
  std::function<void(const QStringList&)> OnVisualizar;
  // Waits between the result queries (tests pass a no-op).
  std::function<void(int ms)> Espera;

  // Generates, signs and validates every manifest of the list. Raises
  // EKvDFeException with the findings.
  void GerarEAssinar();
  // The status service; true when in operation (107).
  bool StatusServico();
  // Sends the first manifest as a lot and fetches the result by its receipt;
  // true when authorised (the manifest then holds its protocol and mdfeProc).
  // A refusal is false with Resposta filled; a failure to reach the authority or
  // a result still unknown after the attempts raises EKvDFeException.
  bool Enviar(qint64 lote = 1);
  // Query by key; Resposta holds the answer (cStat 100, 101, 132 ...).
  bool Consultar(const QString& chave);
  // Sends the one event of the list (raises for none or more than one); true
  // when registered (135, 136). A cancellation without protocol takes the loaded
  // manifest's.
  bool EnviarEvento(qint64 lote = 1);
  // Manifests not closed of the CNPJ into NaoEncerrados; raises unless the
  // answer is 111 (some) or 112 (none).
  void ConsultarNaoEncerrados(const QString& cnpj);
  // The environment text of a code: "Produção" for 1, else "Homologação".
  static QString TextoAmbiente(int tpAmb);

private:
  QString urlServico(const QString& servico) const;
  QString chama(const QString& servico, const QString& metodo, const QString& mensagem, const QString& raiz);
  void estado(EstadoMDFe e) {
    if (OnStatusChange) OnStatusChange(e);
  }
  void leResposta(const QString& xmlRet);
  void guarda(const QString& nome, const QString& texto) const;
};

}  // namespace mdfe
