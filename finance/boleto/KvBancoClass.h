#pragma once
// The base of every bank class: the bank's identity and widths, its check-digit
// calculator, and the operations the slip component, the titles and the print
// layouts ask of a bank through the selector. Each bank class derives from it and
// overrides what its layouts change; what it keeps is the default below.
//
// A bank class's writers compute their records from the titles and the beneficiary
// without changing them, so a remittance written twice gives the same bytes. What a
// class counts while it works (records of a lot, titles, totals) starts again at
// each header; what a reader changes (a wider own number) is put back when it ends,
// however it ends (RestauraAoSair).
//
// A bank is added as one unit in banks/ (its class, its code tables as constant
// tables; banks/KvCnabBancos.h has the tables' lookups), its line in the registry
// (KvBancoRegistro.cpp, in place of its stand-in), its unit in fontes.cmake, and its
// tests: its data in tests/dados/, its layouts transcribed in a python3 module of its
// own (tests/ref_<banco>.py, run as boleto_ref.py <banco> ...), its golden files, and
// a line per reader in fuzz/CMakeLists.txt and fuzz/projeto/CMakeLists.txt with seeds
// in fuzz/sementes/.
// Records go through TRegistroCnab (never a number cut, a refusal naming the field);
// a code its layout has no value for refuses the title (RecusaValor); kinds that mean
// a payment are TipoOcorrenciaPagamento's.
#include <QString>
#include <QStringList>

#include <functional>

#include "finance/boleto/KvBoletoTexto.h"
#include "finance/boleto/KvBoletoTipos.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "platform/KvCurrency.h"
#include "platform/KvDateTime.h"

namespace kvboleto {

class TKvBanco;
class TKvBoleto;
class TKvCedente;
class TKvTitulo;
class TRegistroCnab;
class TLinhaRetorno;

// A branch or account as the slip prints it: "1234-5", or "1234" when it has no
// check digit (never a dash left hanging).
QString ComDigitoSeHouver(const QString& Numero, const QString& Digito);

class TKvBancoClass {
public:
  explicit TKvBancoClass(TKvBanco* AOwner);
  virtual ~TKvBancoClass();
  TKvBancoClass(const TKvBancoClass&) = delete;
  TKvBancoClass& operator=(const TKvBancoClass&) = delete;

  int Digito = 0;
  QString Nome = QStringLiteral("Não definido");
  int Numero = 0;
  TKvCalcDigito KvCalcDigito;
  int TamanhoAgencia = 4;
  int TamanhoCarteira = 0;
  int TamanhoConta = 10;
  TKvBanco* KvBanco;
  int TamanhoMaximoNossoNum = 10;
  int TamanhoNumeroDocumento = 15;
  QStringList OrientacoesBanco;
  QString CodigosMoraAceitos = QStringLiteral("12");
  QString CodigosGeracaoAceitos = QStringLiteral("0123456789");
  int NumeroCorrespondente = 0;
  int LayoutVersaoArquivo = 0;
  int LayoutVersaoLote = 0;
  int CasasDecimaisMoraJuros = 2;
  int MultiplicadorInicial = 0;
  int MultiplicadorFinal = 0;
  int MultiplicadorAtual = 0;
  QString IdentificadorSistema;
  QString DensidadeGravacao;
  // Counted by a bank's 240 detail writer; reset at each header and by the trailer.
  int QtdRegsLote = 0;
  int QtdTitulosLote = 0;
  Currency ValorTotalTitulos;

  // The layouts for which the class writes detail records. A remittance in another
  // layout is refused before any line: the base writes none.
  virtual bool EscreveRemessa(TKvLayoutRemessa Layout) const;
  // The length every record of the remittance is checked at (the layout's, 240 or
  // 400, unless the bank's own file says otherwise); Indice counts from 0.
  virtual int TamanhoRegistroRemessa(int Indice, TKvLayoutRemessa Layout) const;

  virtual QString DefineLocalPagamento();
  virtual QString CalcularFatorVencimento(TDateTime Data);
  virtual QString CalcularDigitoCodigoBarras(const QString& CodigoBarras);
  virtual QString FormatarMoraJurosRemessa(int Tamanho, const TKvTitulo& Titulo);
  virtual QString MontarCampoCalculoNossoNumero(const TKvTitulo& Titulo);
  virtual QString ConverterDigitoNossoNumero();
  virtual QString MontarCampoLivre(const TKvTitulo& Titulo);
  virtual void DefineNossoNumeroEDigito(QString& NossoNumero, QString& Digito, const TKvTitulo& Titulo);
  virtual QString GerarRegistroMensagem400(const TKvTitulo& Titulo, int NumeroRegistro);
  virtual QString EspecieDocToCodigo(const TKvTitulo& Titulo);
  virtual QString TipoSacadoToCodigo(const TKvTitulo& Titulo);
  virtual QString TipoSacadoAvalistaToCodigo(const TKvTitulo& Titulo);
  virtual QString EnvioBoletoToCodigo(const TKvTitulo& Titulo);
  virtual QString DefineInstrucoes400(const TKvTitulo& Titulo);
  virtual QString CaracTituloToCodigo(const TKvTitulo& Titulo);
  virtual QString CodigoNegativacaoToCodigo(const TKvTitulo& Titulo);
  virtual QString TipoDiasProtestoToCodigo(const TKvTitulo& Titulo);
  virtual QString AceiteToCodigo(const TKvTitulo& Titulo);
  virtual QString DefineCodigoMoraJuros(const TKvTitulo& Titulo);
  virtual QString DefineDataMoraJuros(const TKvTitulo& Titulo, const QString& Formato);
  virtual QString DefineCodigoDesconto(const TKvTitulo& Titulo);
  virtual QString DefineDataDesconto(const TKvTitulo& Titulo, const QString& Formato);
  virtual QString DefineCodigoMulta(const TKvTitulo& Titulo);
  virtual QString DefineDataMulta(const TKvTitulo& Titulo, const QString& Formato);
  virtual QString DefineNossoNumeroRetorno(const QString& Linha);
  virtual int DefineTamanhoContaRemessa();
  virtual int DefineTamanhoAgenciaRemessa();
  virtual int DefinePosicaoNossoNumeroRetorno();
  virtual int DefineTamanhoNossoNumeroRetorno();
  virtual int DefinePosicaoCarteiraRetorno();
  virtual QString DefineTipoInscricao();
  virtual QString DefineResponEmissao();
  virtual QString DefineCampoConvenio(int Tamanho);
  virtual QString DefineCampoDigitoAgencia();
  virtual QString DefineCampoDigitoConta();
  virtual QString DefineCampoDigitoAgenciaConta();
  virtual QString DefineUsoExclusivoHeader240();
  virtual QString DefineCodigoBeneficiarioHeader();
  virtual QString DefineTipoDocumento();
  virtual QString AceiteToCodigoSimNao(const TKvTitulo& Titulo);
  virtual void ValidarAgencia();
  virtual void ValidarAgenciaDigito();
  virtual void ValidarConta();
  virtual void ValidarContaDigito();
  virtual void ValidarNomeCedente();
  virtual QString CalcularDigitoVerificador(const TKvTitulo& Titulo);
  virtual int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                           const QString& Convenio);
  virtual QString TipoDescontoToString(TKvTipoDesconto Tipo);
  virtual QString TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo);
  virtual TKvTipoOcorrencia CodOcorrenciaToTipo(int Codigo);
  virtual QString TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo);
  virtual QString CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo);
  virtual QString CodMotivoRejeicaoTextoToDescricao(TKvTipoOcorrencia Tipo, const QString& Codigo);
  virtual QString ComplementoOcorrenciaToDescricao(TKvComplementoOcorrencia Complemento);
  virtual QString ComplementoOcorrenciaToCodigo(TKvComplementoOcorrencia Complemento);
  virtual TKvTipoOcorrencia CodOcorrenciaToTipoRemessa(int Codigo);
  virtual QString TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo);
  virtual QString MontarCodigoBarras(const TKvTitulo& Titulo);
  virtual QString MontarCampoNossoNumero(const TKvTitulo& Titulo);
  virtual QString MontarLinhaDigitavel(const QString& CodigoBarras, const TKvTitulo& Titulo);
  virtual QString MontarCampoCodigoCedente(const TKvTitulo& Titulo);
  virtual QString MontarCampoCarteira(const TKvTitulo& Titulo);
  virtual void GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa);
  virtual QString GerarRegistroHeader240(int NumeroRemessa);
  virtual void GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa);
  virtual QString GerarRegistroTransacao240(const TKvTitulo& Titulo);
  virtual void GerarRegistroTrailler400(QStringList& Remessa);
  virtual QString GerarRegistroTrailler240(const QStringList& Remessa);
  virtual void LerRetorno400(const QStringList& Linhas);
  virtual void LerRetorno240(const QStringList& Linhas);
  virtual QString CalcularNomeArquivoRemessa();
  virtual bool ValidarDadosRetorno(const QString& Agencia, const QString& Conta, bool CompararCodigo,
                                   const QString& CNPJCPF);

  // A field naming the beneficiary in the headers of a CNAB 240 return: where every
  // lot header carries it (DeLote) and where the header the reader takes it from does
  // (the file header; DeArquivo 0: the reader takes it from the first lot header).
  // A lot header that names a field otherwise than that header is another
  // beneficiary's lot (blanks or zeros name nothing).
  struct CampoBeneficiario240 {
    QString Campo;  // for the messages: "o código do beneficiário"
    int DeArquivo = 0, TamanhoArquivo = 0;
    int DeLote = 0, TamanhoLote = 0;
  };
  // The field at De of the file header and where a lot header has it: the lot
  // header's document takes one position more (15 against 14), so what stands after
  // position 18 stands one position further.
  static CampoBeneficiario240 CampoDoHeaderDeArquivo(const QString& Campo, int De, int Tamanho);
  // The field the reader takes from the first lot header, where every lot has it.
  static CampoBeneficiario240 CampoDoHeaderDeLote(const QString& Campo, int De, int Tamanho);
  // The fields this bank's reader takes from the headers (HeaderArquivo: the file's
  // first line, for a layout that varies by its version).
  virtual QList<CampoBeneficiario240> BeneficiarioRetorno240(const QString& HeaderArquivo);

  // Where a CNAB 240 segment T names the beneficiary's branch and account (a width
  // of 0: the layout has it not), and what the account field holds: the account's
  // number, or either it or the beneficiary's code (a bank whose files give the code
  // where the account stands).
  enum class ContaNoSegmentoT { Conta, ContaOuCodigo };
  struct ContaSegmentoT240 {
    int DeAgencia = 18, LarguraAgencia = 5;
    int DeConta = 24, LarguraConta = 12;
    ContaNoSegmentoT Conta = ContaNoSegmentoT::Conta;
  };
  virtual ContaSegmentoT240 ContaDoSegmentoT240();

  // The own number as the program gave it to the title (the number its receivable
  // keeps), from the one a return file reads: its digits without leading zeros. A
  // bank that returns its own number with more around it (year, check digit) gives
  // back the part the program numbered.
  virtual QString NossoNumeroEmitido(const QString& NossoNumeroLido);

  // The bank's text of a return code read from a file: TextoDoCodigoLido's, else the
  // text of the kind the code maps to when that kind maps back to the same code, else
  // the code + " - Ocorrência sem descrição". A bank whose texts are kept by code
  // answers from them.
  virtual QString DescricaoCodigoLido(const QString& Codigo);
  // The text the bank's list gives a return code itself, for a bank that keeps its
  // texts by code: a code whose kind maps back to another code is still described as
  // itself. Empty where the list has none (the base keeps none).
  virtual QString TextoDoCodigoLido(int Codigo);
  // A reason code without text in the bank's table: the code zero-filled to two
  // digits, a longer one keeping its first two, + " - Outros Motivos" ("05", "11"
  // for 111); the banks whose reasons have three digits write their own.
  static QString MotivoSemDescricao(int Codigo);

protected:
  TKvBoleto& Boleto() const;
  TKvCedente& Cedente() const;
  // A record of this bank for a title (or a header when Titulo is null).
  TRegistroCnab Registro(int Tamanho, const QString& Nome, const TKvTitulo* Titulo = nullptr) const;
  // A refusal of a title's value that the bank's layout has no code for.
  [[noreturn]] void RecusaValor(const TKvTitulo& Titulo, const QString& Campo, const QString& Valor) const;
  // The return being read: its file name for messages, and where the component notes
  // the lines it refuses.
  ArquivoRetorno NomeArquivoRetorno() const;
  // The year two-digit years of a return are read against.
  int AnoAtual() const;
  // A CNAB 400 return's beneficiary taken over (LeCedenteRetorno): its document (one
  // the validator refuses leaves the one the beneficiary had), code, name, branch with
  // digit "0", account and account digit.
  void AssumeCedenteRetorno400(const QString& Documento, const QString& Codigo, const QString& NomeEmpresa,
                               const QString& Agencia, const QString& Conta, const QString& DigitoConta);

  // Runs `Restaura` when the scope ends, however it ends: what a reader widened or
  // switched while it read is put back.
  class RestauraAoSair {
  public:
    explicit RestauraAoSair(std::function<void()> Restaura) : restaura_(std::move(Restaura)) {}
    ~RestauraAoSair() {
      if (restaura_) restaura_();
    }
    RestauraAoSair(const RestauraAoSair&) = delete;
    RestauraAoSair& operator=(const RestauraAoSair&) = delete;

  private:
    std::function<void()> restaura_;
  };
};

}  // namespace kvboleto
