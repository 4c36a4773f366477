#pragma once
// The voiding of a range of NFC-e numbers (inutilização): the panel's checks and
// the request to the authority. Nothing is written to the database.
#include <QString>

class TZConnection;

namespace nfcetela {

class FluxoNFCe;

struct PedidoInutilizacao {
  QString Ano, Modelo = QStringLiteral("65"), Serie = QStringLiteral("1"), Inicio, Fim, Motivo;
};

// The field a refusal points at.
enum class CampoInutilizacao { Nenhum, Ano, Inicio, Fim, Motivo, Modelo, Serie };

// The request's numbers as the panel's texts give them, read the program's way
// ("1.234" is 1234): what goes to the authority.
struct NumerosInutilizacao {
  int Ano = 0, Modelo = 0, Serie = 0, Inicio = 0, Fim = 0;
};

struct RecusaInutilizacao {
  CampoInutilizacao Campo = CampoInutilizacao::Nenhum;
  QString Texto;  // ", ..." (the nickname goes before it)
};

// The panel's checks in their order; Campo Nenhum when the request may go, and
// then Numeros (when given) holds what was read. A text that is no whole number
// is refused, never sent as 0.
RecusaInutilizacao ConfereInutilizacao(const PedidoInutilizacao& P, NumerosInutilizacao* Numeros = nullptr);

// What the user is told of a range the authority voided (cStat 102): the range,
// the series, the answer and its protocol.
QString TextoNumeracaoInutilizada(const QString& Apelido, const NumerosInutilizacao& N, int CStat,
                                  const QString& XMotivo, const QString& Protocolo);

// The refusal of a range holding a number the authority has not had yet but a
// note of the issuer (CNPJ digits), its model and series holds: one issued in
// contingency and not yet sent (NFCEOFFLINE, DPEC, FSDA), whose DANFE the
// customer holds, or one drawn for a movement of the company whose note is not
// in the register yet (being built and sent at another workstation). Voided,
// the number could never be sent. ", ..." (the nickname goes before it); empty
// when the range may go. A register that cannot be read refuses too.
QString RecusaFaixaComNotaNaoTransmitida(TZConnection* Rede, const QString& Empresa, const QString& Cnpj,
                                         const NumerosInutilizacao& N);

// Checks the request (the refusal told, red) and sends it for the company's
// issuer; the component's refusal (invalid CNPJ, short reason, any answer but
// 102) is told too. True when the range was voided; the answer's XML is in the
// flow's Respostas.
bool InutilizaNumeracao(FluxoNFCe& F, const QString& Empresa, const PedidoInutilizacao& P,
                        CampoInutilizacao* Foco = nullptr);

}  // namespace nfcetela
