#pragma once
// The RPS of the TX2 batch made into the national NFS-e standard's DPS
// (Declaração de Prestação de Serviço, layout 1.00): the batch's entries read by
// name and placed in the DPS, the infDPS signed with the company's A1
// certificate through the fiscal facade, and the DPS validated against the
// layout's schema. A value the DPS requires that the batch does not hold refuses
// the DPS with a message naming it; nothing is made up.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class TDFeSSL;

namespace nfse {

// The schema of the DPS, in the folder "nfse/schemas" of the program folder.
inline constexpr const char* ArquivoSchemaDPS = "DPS_v1.00.xsd";
QString PastaSchemasNFSeNacional(const QString& PastaPrograma);

// What the DPS needs beyond the batch.
struct OpcoesDPS {
  // 1 production, 2 homologation (the company's nfseAmbiente).
  int Ambiente = 2;
  // The application that made the DPS (verAplic); empty gives the program's name.
  QString VersaoAplicativo;
  // The offset from UTC, in seconds, of the clock that dated the batch; the
  // workstation's own when not given.
  std::optional<int> DeslocamentoUtc;
};

// A DPS made from a batch.
struct ResultadoDPS {
  bool Ok = false;
  // Why the DPS was refused, in Portuguese, naming the missing or unusable value.
  QString Erro;
  // The DPS, UTF-8, without XML declaration (signed when it went through
  // AssinarDPS / GerarDPSAssinada).
  QByteArray Xml;
  // The Id of infDPS ("DPS" followed by 42 digits).
  QString Id;
  // The batch's entries with a value that the DPS has no place for ("Chave=valor").
  QStringList SemLugar;
};

// The DPS of the batch's lines (as LinhasLoteTx2 writes them), not signed.
ResultadoDPS MontarDPS(const QStringList& LinhasTx2, const OpcoesDPS& Opcoes = {});

// Signs the DPS's infDPS with the certificate the facade holds (for the
// company's: mdfetela::CarregaCertificadoEmpresa). Raises EKvErro with the reason.
QByteArray AssinarDPS(TDFeSSL& Ssl, const QByteArray& Dps);

// Validates the DPS against DPS_v1.00.xsd of PastaSchemas; false with the
// findings in Portuguese in Erro (a missing schema is a finding).
bool ValidarDPS(TDFeSSL& Ssl, const QByteArray& Dps, const QString& PastaSchemas, QString& Erro);

// Made, signed and validated: Ok with the signed Xml; otherwise Erro holds the
// refusal, the signing failure or the schema's findings, and nothing is to be sent.
ResultadoDPS GerarDPSAssinada(const QStringList& LinhasTx2, const OpcoesDPS& Opcoes, TDFeSSL& Ssl,
                              const QString& PastaSchemas);

}  // namespace nfse
