#pragma once
// The cancellation of the last CF-e of a SAT device (CFeCanc): the till sends the
// request naming the key of the receipt to cancel, the device returns the authorised
// cancellation. Built like the CF-e model (dfeCFe.h); its groups live in namespace
// cfecanc and carry fewer fields. The text is kept as given: no declaration is added
// and nothing is decoded.
#include <QString>

#include "fiscal/dfeSignature.h"
#include "fiscal/sat/dfeCFe.h"

namespace cfecanc {

class TInfCFe : public cfe::TDataHoraPartida {
public:
  double versao = 0;
  QString Id;      // the 44-digit key of the cancellation, without the "CFe" prefix
  QString chCanc;  // the key of the cancelled receipt, as the attribute carries it
  void Clear() { *this = TInfCFe(); }
};

class Tide : public cfe::TDataHoraPartida {
public:
  int cUF = 0;
  int cNF = 0;
  int mod = 0;
  int nserieSAT = 0;
  int nCFe = 0;
  int cDV = 0;
  QString CNPJ, signAC, assinaturaQRCODE;
  int numeroCaixa = 0;
  void Clear() { *this = Tide(); }
};

class TEmit {
public:
  QString CNPJ, xNome, xFant;
  cfe::TenderEmit enderEmit;
  QString IE, IM;
  void Clear() { *this = TEmit(); }
};

class TDest {
public:
  QString CNPJCPF;
};

class TTotal {
public:
  Currency vCFe;
};

class TInfAdic {
public:
  cfe::TobsFiscoCollection obsFisco;
};

class TCFeCanc {
public:
  TCFeCanc();
  TCFeCanc(const TCFeCanc&) = delete;
  TCFeCanc& operator=(const TCFeCanc&) = delete;

  bool IdentarXML = false;
  TInfCFe infCFe;
  Tide Ide;
  TEmit Emit;
  TDest Dest;
  QString CaminhoArquivo;
  bool RetirarAcentos = true;
  bool RetirarEspacos = true;
  int TamanhoIdentacao = 3;
  TTotal Total;
  TInfAdic InfAdic;
  TSignature signature;
  QString XMLTexto;

  void Clear();
  void LimparVenda();
  // The request form sent to the device (SomenteDadosVenda) or the full authorised
  // form, kept in XMLTexto.
  QString GerarXML(bool SomenteDadosVenda);
  QString ObterXML();
  void CarregarXML(const QString& Texto);
  bool SalvarArquivo(const QString& Caminho);
};

// The SAT component's batch of cancellations (no operations of its own).
using TLoteCFeCancCollection = TKvObjectList<TCFeCanc>;

}  // namespace cfecanc

using cfecanc::TCFeCanc;
