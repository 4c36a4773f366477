#pragma once
// The CT-e component: the configuration the settings give it, the list of
// documents and the list of events (one event a send), and the authorisers'
// services of layout 4.00 in SOAP 1.2 over HTTPS with the company's A1
// certificate: service status, reception (synchronous, one CT-e a message,
// gzip in Base64), query by key, the cancellation event (110111) and the EPEC
// event (110113). The authoriser follows the issuer's state and the form of
// emission (SVC-RS, SVC-SP); the EPEC goes to the state's contingency
// authoriser. Each service keeps its answer (Resposta) with the values shown.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "fiscal/cte/KvCTe.h"
#include "platform/KvDFeSSL.h"

namespace cte {

struct ConfiguracaoCTe {
  int Ambiente = 2;      // 1 production, 2 homologation
  int FormaEmissao = 1;  // 1 normal, 4 EPEC, 5 FS-DA, 7 SVC-RS, 8 SVC-SP
  QString UF;            // the issuer's state
  QString PastaSchemas;
  QString PastaSalvar;  // where requests and answers are kept (empty: nowhere)
  bool Salvar = true;
  // The table of service addresses (INI text); empty: the program's own.
  QString TabelaServicos;
  // Each service's answer is shown (OnVisualizar) as it arrives.
  bool Visualizar = false;
};

// The mail settings the CT-e's e-mail goes out with.
struct ConfiguracaoEmailCTe {
  QString Servidor, Porta, Usuario, Senha;
  bool SSL = false;  // implicit TLS
  QString Assunto, Mensagem;
};

struct RespostaCTe {
  int tpAmb = 0;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  QDateTime dhRecbto;
  int tMed = 0;
  QDateTime dhRetorno;
  QString xObs;
  QString nProt;
  QString Mensagem;     // the request sent
  QString Xml;          // the service's result element
  QString XmlCompleto;  // the whole SOAP answer
};

inline constexpr int EventoCancelamentoCTe = 110111;
inline constexpr int EventoEPECCTe = 110113;

struct EventoCTe {
  int tpEvento = EventoCancelamentoCTe;
  QString chCTe, CNPJ;
  QDateTime dhEvento;  // invalid: now, in the issuer's zone
  int nSeqEvento = 1;
  QString nProt;
  QString xJust;
  // Filled by the send.
  QString xmlEvento;      // signed eventoCTe
  QString xmlRetorno;     // retEventoCTe
  QString xmlProcessado;  // procEventoCTe when registered
  int cStat = 0;
  QString xMotivo, nProtEvento, xEvento;
  QString Id() const;
};

enum class EstadoCTe { Ocioso, StatusServico, Enviando, Consultando, Evento };

class TKvCTe {
public:
  TDFeSSL SSL;
  ConfiguracaoCTe Config;
  std::vector<Conhecimento> Conhecimentos;
  std::vector<EventoCTe> Eventos;
  RespostaCTe Resposta;
  std::function<void(EstadoCTe)> OnStatusChange;
  ConfiguracaoEmailCTe Email;
  // With Config.Visualizar: the service's name, status and reason of each answer.
  std::function<void(const QStringList&)> OnVisualizar;

  // Generates, signs and validates every CT-e of the list. Raises
  // EKvDFeException with the findings.
  void GerarEAssinar();
  // The status service; true when in operation (107).
  bool StatusServico();
  // Sends the first CT-e and takes its result in the same answer; true when
  // authorised (100, 150: the CT-e then holds its protocol and cteProc). A
  // refusal is false with Resposta filled. The authoriser is the one of the
  // CT-e's own form of emission: SVC-RS and SVC-SP for theirs, the state's for
  // the others (a CT-e issued in EPEC or FS-DA is transmitted there once the
  // authoriser is back). Raises when the authoriser cannot be reached.
  bool Enviar();
  // The EPEC event of the first CT-e (issued with form of emission 4), at the
  // state's contingency authoriser: the event (Eventos holds it afterwards)
  // carries the CT-e's justification, values, taker, route and emission. True
  // when registered (135, 136). Raises for a CT-e of another form. Momento is
  // the event's moment (this computer's clock when none is given).
  bool EnviarEPEC(const QDateTime& Momento = QDateTime());
  // Query by key; true when the authoriser knows the CT-e (100, 101, 110, 150,
  // 151, 155). When the key is the loaded CT-e's, its protocol is taken.
  bool Consultar(const QString& chave);
  // Sends the one cancellation of the list; true when registered (135, 136).
  // The justification needs 15 to 255 characters. A cancellation without
  // protocol takes the loaded CT-e's.
  bool EnviarEvento();
  // The authoriser's section of the services table for a state and form of
  // emission ("SVRS", "SP", "SVCRS" ...).
  static QString Autorizador(const QString& uf, int formaEmissao);
  // The contingency authoriser of a state, where its EPEC goes: SVC-SP for
  // the states the SVRS serves, SVC-RS for those with an authoriser of their own.
  static QString AutorizadorContingencia(const QString& uf);
  static QString TextoAmbiente(int tpAmb);

private:
  QString urlServico(const QString& servico, const QString& autorizador) const;
  // autorizador empty: the one of the configured form of emission.
  QString chama(const QString& servico, const QString& conteudo, const QString& mensagem, const QString& raiz,
                const QString& autorizador = QString());
  bool enviaEvento(EventoCTe& ev, const QString& det, const QString& xsdDet, const QString& autorizador);
  void estado(EstadoCTe e) {
    if (OnStatusChange) OnStatusChange(e);
  }
  void leResposta(const QString& xmlRet);
  void guarda(const QString& nome, const QString& texto) const;
};

}  // namespace cte
