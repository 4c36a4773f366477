#pragma once
// The bank selector of the slip component: it owns exactly one bank class and
// forwards every bank-dependent question to it. Setting TipoCobranca destroys the
// current class and creates the one registered for the member. (Not the database
// layer of platform/KvBanco*: this is the slip component's bank.)
#include <QString>
#include <QStringList>

#include <memory>

#include "finance/boleto/KvBoletoTipos.h"
#include "platform/KvDateTime.h"

namespace kvboleto {

class TKvBanco;
class TKvBancoClass;
class TKvBoleto;
class TKvTitulo;

// The class of a registry member, with the selector as its owner; members without a
// class of their own get a stand-in of the bank, cobNenhum the base class.
std::unique_ptr<TKvBancoClass> CriaBancoClass(TKvTipoCobranca Tipo, TKvBanco* Selector);

class TKvBanco {
public:
  // Raises "Aowner deve ser do tipo TKvBoleto" without a slip component.
  explicit TKvBanco(TKvBoleto* AOwner);
  ~TKvBanco();
  TKvBanco(const TKvBanco&) = delete;
  TKvBanco& operator=(const TKvBanco&) = delete;

  TKvBoleto* KvBoleto() const { return boleto_; }
  TKvBancoClass& BancoClass() const { return *bancoClass_; }

  int Numero() const;
  int Digito() const;
  QString Nome() const;
  int NumeroCorrespondente() const;
  int TamanhoMaximoNossoNum() const;
  void SetTamanhoMaximoNossoNum(int Valor);
  TKvTipoCobranca TipoCobranca() const { return tipoCobranca_; }
  // The values written through the selector into the class are lost with it, so they
  // are set after the bank.
  void SetTipoCobranca(TKvTipoCobranca Valor);
  QStringList& OrientacoesBanco();
  void SetOrientacoesBanco(const QStringList& Valor);
  // The bank's default text until one is set by hand.
  QString LocalPagamento();
  void SetLocalPagamento(const QString& Valor);
  int LayoutVersaoArquivo() const;
  void SetLayoutVersaoArquivo(int Valor);
  int LayoutVersaoLote() const;
  void SetLayoutVersaoLote(int Valor);
  int CasasDecimaisMoraJuros() const;
  void SetCasasDecimaisMoraJuros(int Valor);
  QString DensidadeGravacao() const;
  void SetDensidadeGravacao(const QString& Valor);
  QString CIP;

  int GetTamanhoAgencia() const;
  int GetTamanhoCarteira() const;
  int GetTamanhoConta() const;
  QString GetCodigosMoraAceitos() const;

  QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo);
  QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo);
  QString ComplementoOcorrenciaToDescricao(TKvComplementoOcorrencia Complemento);
  QString ComplementoOcorrenciaToCodigo(TKvComplementoOcorrencia Complemento);
  QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo);
  int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero, const QString& Convenio);
  QString MontarCodigoBarras(const TKvTitulo& Titulo);
  QString MontarLinhaDigitavel(const QString& CodigoBarras, const TKvTitulo& Titulo);
  QString MontarCampoNossoNumero(const TKvTitulo& Titulo);
  QString MontarCampoCodigoCedente(const TKvTitulo& Titulo);
  QString MontarCampoCarteira(const TKvTitulo& Titulo);
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa);
  QString GerarRegistroHeader240(int NumeroRemessa);
  void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa);
  QString GerarRegistroTransacao240(const TKvTitulo& Titulo);
  void GerarRegistroTrailler400(QStringList& Remessa);
  QString GerarRegistroTrailler240(const QStringList& Remessa);
  void LerRetorno400(const QStringList& Linhas);
  void LerRetorno240(const QStringList& Linhas);
  QString CalcularNomeArquivoRemessa();

  // After the component's settings are loaded: Banrisul's layout versions 0 become
  // 40 (file) and 20 (lot).
  void Loaded();

private:
  TKvBoleto* boleto_;
  TKvTipoCobranca tipoCobranca_ = cobNenhum;
  std::unique_ptr<TKvBancoClass> bancoClass_;
  QString localPagamento_;
};

}  // namespace kvboleto
