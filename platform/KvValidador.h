#pragma once
// Document validator of the fiscal components: CPF, CNPJ, the state registration of
// every federative unit (with "ISENTO"), GTIN check digit and GTIN prefix (GS1).
#include <QString>

#include <cstdint>

enum TKvValTipoDocto : uint8_t { docCPF, docCNPJ, docInscEst, docGTIN, docPrefixoGTIN };

class TKvValidador {
public:
  TKvValTipoDocto TipoDocto = docCPF;
  QString Documento;
  // For docInscEst: the two-letter state (upper case).
  QString Complemento;
  // True: Validar raises EKvException with MsgErro on failure.
  bool RaiseExcept = false;
  // True: an empty document is valid.
  bool PermiteVazio = false;

  // True when valid; otherwise MsgErro holds the reason in Portuguese.
  bool Validar();
  const QString& MsgErro() const { return msgErro_; }

private:
  QString msgErro_;
};

// True when the registration is the word "ISENTO" in any letter case (blanks around it
// ignored): valid for every state, and written as "ISENTO".
bool InscricaoIsenta(const QString& documento);

// One-shot validation: the reason the document is invalid, empty when it is valid
// (exceptions off, empty documents not allowed).
QString ValidarDocumento(TKvValTipoDocto tipo, const QString& documento, const QString& complemento = QString());
