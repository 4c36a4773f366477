/*
 * Forwards bank-dependent questions to the one bank class held in bancoClass_, which
 * SetTipoCobranca swaps when the bank changes. Settings such as layout versions and instructions
 * live in that class, while the payment place and the bank member live in the selector and outlast
 * a swap. The forwarding methods use the pointer without a check, relying on the constructor to
 * fill it. A caller selects the bank first, then writes its settings, and Loaded fills in what is
 * still zero.
 */
#include "finance/boleto/KvBanco.h"

#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/KvBoleto.h"
#include "platform/KvAbort.h"

namespace kvboleto {

// Starts with the class for cobNenhum, matching the initial tipoCobranca_. The factory receives
// this while bancoClass_ is still null, so a bank class must not call the forwarding methods from
// its own constructor.
TKvBanco::TKvBanco(TKvBoleto* AOwner) : boleto_(AOwner) {
  if (!AOwner) throw EKvErro(QStringLiteral("Aowner deve ser do tipo TKvBoleto"));
  bancoClass_ = CriaBancoClass(cobNenhum, this);
}

// Defined here because the header only declares TKvBancoClass, and unique_ptr needs the complete
// type to delete it.
TKvBanco::~TKvBanco() = default;

int TKvBanco::Numero() const { return bancoClass_->Numero; }
int TKvBanco::Digito() const { return bancoClass_->Digito; }
QString TKvBanco::Nome() const { return bancoClass_->Nome; }
int TKvBanco::NumeroCorrespondente() const { return bancoClass_->NumeroCorrespondente; }
int TKvBanco::TamanhoMaximoNossoNum() const { return bancoClass_->TamanhoMaximoNossoNum; }
void TKvBanco::SetTamanhoMaximoNossoNum(int Valor) { bancoClass_->TamanhoMaximoNossoNum = Valor; }

// Choosing the current bank again returns early and so keeps the settings already written into its
// class. The payment place is compared before the swap, while the old class can still give its
// default; a text typed by hand that equals this default is cleared as well.
void TKvBanco::SetTipoCobranca(TKvTipoCobranca Valor) {
  if (Valor == tipoCobranca_) return;
  // A payment place never set by hand follows the new bank.
  if (localPagamento_ == bancoClass_->DefineLocalPagamento()) localPagamento_.clear();
  // The new class is built before the old one is released, so if the factory throws, the old class
  // and tipoCobranca_ still match. References obtained from BancoClass or OrientacoesBanco dangle
  // after the move.
  auto nova = CriaBancoClass(Valor, this);
  bancoClass_ = std::move(nova);
  tipoCobranca_ = Valor;
}

QStringList& TKvBanco::OrientacoesBanco() { return bancoClass_->OrientacoesBanco; }
void TKvBanco::SetOrientacoesBanco(const QStringList& Valor) { bancoClass_->OrientacoesBanco = Valor; }

// Reading stores the default, which is why this is not const. SetTipoCobranca later recognises the
// stored text as the old bank's default and clears it, so the next read takes the new bank's.
QString TKvBanco::LocalPagamento() {
  if (localPagamento_.isEmpty()) localPagamento_ = bancoClass_->DefineLocalPagamento();
  return localPagamento_;
}

// Strips trailing whitespace only; leading spaces stay. A text of blanks alone becomes empty,
// which brings the bank's default back on the next read.
void TKvBanco::SetLocalPagamento(const QString& Valor) {
  QString v = Valor;
  while (!v.isEmpty() && v.back().isSpace()) v.chop(1);
  localPagamento_ = v;
}

int TKvBanco::LayoutVersaoArquivo() const { return bancoClass_->LayoutVersaoArquivo; }
void TKvBanco::SetLayoutVersaoArquivo(int Valor) { bancoClass_->LayoutVersaoArquivo = Valor; }
int TKvBanco::LayoutVersaoLote() const { return bancoClass_->LayoutVersaoLote; }
void TKvBanco::SetLayoutVersaoLote(int Valor) { bancoClass_->LayoutVersaoLote = Valor; }
int TKvBanco::CasasDecimaisMoraJuros() const { return bancoClass_->CasasDecimaisMoraJuros; }
void TKvBanco::SetCasasDecimaisMoraJuros(int Valor) { bancoClass_->CasasDecimaisMoraJuros = Valor; }
QString TKvBanco::DensidadeGravacao() const { return bancoClass_->DensidadeGravacao; }
void TKvBanco::SetDensidadeGravacao(const QString& Valor) { bancoClass_->DensidadeGravacao = Valor; }

int TKvBanco::GetTamanhoAgencia() const { return bancoClass_->TamanhoAgencia; }
int TKvBanco::GetTamanhoCarteira() const { return bancoClass_->TamanhoCarteira; }
int TKvBanco::GetTamanhoConta() const { return bancoClass_->TamanhoConta; }
QString TKvBanco::GetCodigosMoraAceitos() const { return bancoClass_->CodigosMoraAceitos; }

QString TKvBanco::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) { return bancoClass_->TipoOcorrenciaToDescricao(Tipo); }
QString TKvBanco::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) { return bancoClass_->TipoOcorrenciaToCod(Tipo); }
QString TKvBanco::ComplementoOcorrenciaToDescricao(TKvComplementoOcorrencia C) {
  return bancoClass_->ComplementoOcorrenciaToDescricao(C);
}
QString TKvBanco::ComplementoOcorrenciaToCodigo(TKvComplementoOcorrencia C) {
  return bancoClass_->ComplementoOcorrenciaToCodigo(C);
}
QString TKvBanco::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  return bancoClass_->CodMotivoRejeicaoToDescricao(Tipo, Codigo);
}
int TKvBanco::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero, const QString& Convenio) {
  return bancoClass_->CalcularTamMaximoNossoNumero(Carteira, NossoNumero, Convenio);
}
QString TKvBanco::MontarCodigoBarras(const TKvTitulo& T) { return bancoClass_->MontarCodigoBarras(T); }
// Takes the bar code text as its first argument, so MontarCodigoBarras has to run before it.
QString TKvBanco::MontarLinhaDigitavel(const QString& C, const TKvTitulo& T) { return bancoClass_->MontarLinhaDigitavel(C, T); }
QString TKvBanco::MontarCampoNossoNumero(const TKvTitulo& T) { return bancoClass_->MontarCampoNossoNumero(T); }
QString TKvBanco::MontarCampoCodigoCedente(const TKvTitulo& T) { return bancoClass_->MontarCampoCodigoCedente(T); }
QString TKvBanco::MontarCampoCarteira(const TKvTitulo& T) { return bancoClass_->MontarCampoCarteira(T); }
void TKvBanco::GerarRegistroHeader400(int N, QStringList& R) { bancoClass_->GerarRegistroHeader400(N, R); }
QString TKvBanco::GerarRegistroHeader240(int N) { return bancoClass_->GerarRegistroHeader240(N); }
// The title is passed as non-const here, unlike in the 240 variant, so a bank class is free to
// change it while writing the record.
void TKvBanco::GerarRegistroTransacao400(TKvTitulo& T, QStringList& R) { bancoClass_->GerarRegistroTransacao400(T, R); }
QString TKvBanco::GerarRegistroTransacao240(const TKvTitulo& T) { return bancoClass_->GerarRegistroTransacao240(T); }
void TKvBanco::GerarRegistroTrailler400(QStringList& R) { bancoClass_->GerarRegistroTrailler400(R); }
QString TKvBanco::GerarRegistroTrailler240(const QStringList& R) { return bancoClass_->GerarRegistroTrailler240(R); }
void TKvBanco::LerRetorno400(const QStringList& L) { bancoClass_->LerRetorno400(L); }
void TKvBanco::LerRetorno240(const QStringList& L) { bancoClass_->LerRetorno240(L); }
QString TKvBanco::CalcularNomeArquivoRemessa() { return bancoClass_->CalcularNomeArquivoRemessa(); }

// Acts only if Banrisul is already selected, and replaces only zeros: a file version of 0 with a
// lot version of 30 ends as 40 and 30. Switching to Banrisul afterwards does not apply these
// values until this is called again.
void TKvBanco::Loaded() {
  if (tipoCobranca_ != cobBanrisul) return;
  if (bancoClass_->LayoutVersaoArquivo == 0) bancoClass_->LayoutVersaoArquivo = 40;
  if (bancoClass_->LayoutVersaoLote == 0) bancoClass_->LayoutVersaoLote = 20;
}

}  // namespace kvboleto
