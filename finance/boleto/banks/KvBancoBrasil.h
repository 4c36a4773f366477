#pragma once
// The bank class of Banco do Brasil (001): the own number built from the
// beneficiary's agreement (convênio of up to 4, 5, 6 or 7 digits) with its modulo-11
// digit (weights 9 to 2, "X" for a remainder of 10), the barcode's free field of each
// agreement size, the CNAB 400 remittance (detail "1" or "7" and the fine record "5"),
// the CNAB 240 remittance (segments P, Q and R), both return readers and the bank's
// occurrence and reason codes. The API kind prefixes the own number with "000" and
// checks no branch or account digit.
//
// Banco da Amazônia reads CNAB 400 returns and uses most code tables as this bank
// does: the readers and the tables below are shared with it (bb::).
#include "finance/boleto/KvBancoClass.h"

namespace kvboleto {

namespace bb {

// Whose tables and readers: Banco do Brasil's, or Banco da Amazônia's with its
// differences.
enum class Variante { Brasil, Amazonia };

TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo, TKvLayoutRemessa Layout, Variante V);
QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo, TKvLayoutRemessa Layout, Variante V);
// The bank's text of a return code of the layout, empty when it has none.
QString DescricaoDoCodigo(int Codigo, TKvLayoutRemessa Layout, Variante V);
// The text of the code the kind writes back.
QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo, TKvLayoutRemessa Layout, Variante V);
QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo, TKvLayoutRemessa Layout, Variante V);
// The bank's text of a code read from a return: the text of the code when the bank
// knows the code, else the code + " - Ocorrência sem descrição".
QString DescricaoCodigoLido(TKvBancoClass& Banco, const QString& Codigo, Variante V);
TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo);

// The CNAB 400 return of a 6-digit (or shorter) or a 7-digit agreement, and the CNAB
// 240 return, read into the bank's titles.
// In the 6-digit reader the own number is positions 63 to 73 when `NossoNumero11`
// says so for the title's wallet (always without it), else 69 to 73.
// The agreement a return's header names (trimmed, its zeros kept: "012345" is a
// six-digit agreement); the beneficiary's own text when it is the same number with
// fewer zeros in front ("001234" of the header is the agreement 1234 configured).
QString ConvenioDoRetorno(const QString& Lido, const QString& Atual);
void LerRetorno400(TKvBancoClass& Banco, const QStringList& Linhas, bool Convenio7, Variante V,
                   const std::function<bool(const QString& Carteira)>& NossoNumero11 = {});
void LerRetorno240(TKvBancoClass& Banco, const QStringList& Linhas, Variante V);
// The lot and file trailers of a CNAB 240 remittance whose records so far are
// `Remessa` (two headers and the segments); `UsoBanco` fills positions 30 to 35 of
// the file trailer.
QString Trailer240(TKvBancoClass& Banco, const QStringList& Remessa, const QString& UsoBanco);
// The movement code of a CNAB 240 segment (positions 16 and 17).
QString Movimento240(TKvTipoOcorrencia Tipo);
// The issue and distribution code of segment P (positions 61 and 62).
QString EmissaoDistribuicao(TKvResponEmissao Respon);
// The days from the due date to the later of the payment limit and the write-off;
// -1 when neither is later.
int DiasLimite(const TKvTitulo& Titulo);

}  // namespace bb

// A bank class that answers by Banco do Brasil's code tables (Banco do Brasil itself,
// or Banco da Amazônia with its differences), in the layout of the component.
class TKvBancoTabelasBB : public TKvBancoClass {
public:
  TKvBancoTabelasBB(TKvBanco* AOwner, bb::Variante V) : TKvBancoClass(AOwner), variante_(V) {}

  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) override;
  TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo) override;
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) override;
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) override;
  QString DescricaoCodigoLido(const QString& Codigo) override;

  // Where its CNAB 240 return names the beneficiary in the lot headers (and the T).
  QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo) override;

private:
  bb::Variante variante_;
};

class TKvBancoBrasil : public TKvBancoTabelasBB {
public:
  // Api: the kind cobBancoDoBrasilAPI.
  TKvBancoBrasil(TKvBanco* AOwner, bool Api);

  bool EscreveRemessa(TKvLayoutRemessa Layout) const override;
  void ValidarAgenciaDigito() override;
  void ValidarContaDigito() override;
  QString CalcularDigitoVerificador(const TKvTitulo& Titulo) override;
  int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                   const QString& Convenio) override;
  TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo) override;
  QString MontarCodigoBarras(const TKvTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo) override;
  QString MontarCampoCarteira(const TKvTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) override;
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo) override;
  QString GerarRegistroTrailler240(const QStringList& Remessa) override;
  void LerRetorno400(const QStringList& Linhas) override;
  void LerRetorno240(const QStringList& Linhas) override;
  // A CNAB 400 return of an agreement of up to six digits reads the own number whole
  // where it has eleven positions (wallets 11, 16, 31 and 51 of a six-digit agreement,
  // every wallet of an agreement of up to four): the agreement in front of the
  // sequence the program numbered, which is the number given back.
  QString NossoNumeroEmitido(const QString& NossoNumeroLido) override;

  // The own number with the agreement in front, as the barcode, the slip and the
  // records use it ("000" in front of it for the API kind).
  QString FormatarNossoNumero(const TKvTitulo& Titulo);
  // The beneficiary's agreement, trimmed; refused when empty ("Banco do Brasil
  // requer que o Convênio do Cedente seja informado."), not a number or longer than
  // seven digits.
  QString Convenio() const;

private:
  // The CNAB 400 own number of the wallet fills the eleven positions 63 to 73: a
  // six-digit agreement's wallet of size 11, or any wallet of an agreement of up to
  // four digits (the agreement and a seven-digit sequence).
  bool regraNossoNumero11(const QString& Carteira);
  // The own number is printed and written without its digit (agreement of 7, or of 6
  // with a 17-digit own number).
  bool semDigito(const TKvTitulo& Titulo);
  bool api_;
  // A return is being read: its own numbers may be as wide as TamanhoMaximoNossoNum.
  bool lendo_ = false;
};

}  // namespace kvboleto
