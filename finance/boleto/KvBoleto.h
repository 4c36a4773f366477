#pragma once
// The slip component: the one object through which the program issues bank slips,
// writes CNAB remittance files and reads CNAB return files. It holds the
// beneficiary (TKvCedente), the bank selector (TKvBanco, which holds the bank class),
// the titles (TKvTitulo, one per slip) and links to a print layout and a mail
// component.
//
// Texts are Unicode inside; the bank files are Windows-1252, CR LF. "Now" and
// "today" of the files, the titles' processing date and the two-digit years of the
// returns come from the component's clock (`Relogio`): the program gives it the
// server's time, tests a fixed one.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "finance/boleto/KvBoletoTipos.h"
#include "platform/KvCurrency.h"
#include "platform/KvDateTime.h"
#include "platform/KvLeArquivo.h"
#include "platform/KvObjectList.h"

class QIODevice;

namespace kvboleto {

class TKvBanco;
class TKvBancoClass;
class TKvBoleto;
class TKvBoletoFCClass;
class TRecusasRetorno;
class TKvTitulo;
class TRetEnvio;
class TListaRetEnvio;

// A component that others may hold a link to: when it goes, each linked one is told
// (Notificacao) and drops its link. Links are mutual.
class TKvComponente {
public:
  TKvComponente() = default;
  TKvComponente(const TKvComponente&) = delete;
  TKvComponente& operator=(const TKvComponente&) = delete;
  virtual ~TKvComponente();
  void FreeNotification(TKvComponente* Outro);
  void RemoveFreeNotification(TKvComponente* Outro);

protected:
  // `Componente` is being destroyed.
  virtual void Notificacao(TKvComponente* Componente) {}

private:
  std::vector<TKvComponente*> avisar_;
};

// The mail component a slip component may be linked to (no operation sends mail
// through it).
class TKvMail : public TKvComponente {};

// The web-service credentials of the beneficiary (no operation of the program uses
// them).
class TKvCedenteWS {
public:
  QString ClientID, ClientSecret, KeyUser, Scope;
  bool IndicadorPix = false;
};

class TKvCedente {
public:
  explicit TKvCedente(TKvBoleto* Owner) : owner_(Owner) {}

  QString Nome, FantasiaCedente, CodigoCedente, CodigoTransmissao;
  QString AgenciaDigito, ContaDigito, Modalidade, Convenio;
  // The account's wallet: a return that does not give it back reads its own numbers by it.
  QString Carteira;
  TKvTipoCarteira TipoCarteira = tctSimples;
  TKvResponEmissao ResponEmissao = tbCliEmite;
  TKvCaracTitulo CaracTitulo = tcSimples;
  TKvPessoaCedente TipoInscricao = pJuridica;
  QString Logradouro, NumeroRes, Complemento, Bairro, Cidade, UF, CEP, Telefone;
  QString DigitoVerificadorAgenciaConta;
  TKvCedenteWS CedenteWS;
  TKvIdentDistribuicao IdentDistribuicao = tbClienteDistribui;
  QString Operacao;
  TKvTipoDocumento TipoDocumento = tdoTradicional;

  const QString& Agencia() const { return agencia_; }
  const QString& Conta() const { return conta_; }
  const QString& CNPJCPF() const { return cnpjcpf_; }
  // A number is zero-filled to the bank's branch (account) width; one with more
  // significant digits than the width is refused, naming the bank. Other text is
  // kept as typed.
  void SetAgencia(const QString& Valor);
  void SetConta(const QString& Valor);
  // Keeps the digits, validates them as a CNPJ (pJuridica, its last 14 digits) or CPF
  // (its last 11) and stores them formatted; no digits clear it. An invalid document
  // raises the validator's message and keeps the old value.
  void SetCNPJCPF(const QString& Valor);
  TKvBoleto* KvBoleto() const { return owner_; }

private:
  TKvBoleto* owner_;
  QString agencia_, conta_, cnpjcpf_;
};

class TKvSacadoAvalista {
public:
  TKvPessoa Pessoa = pNenhum;
  QString NomeAvalista, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP;
};

class TKvSacado {
public:
  TKvSacadoAvalista SacadoAvalista;
  TKvPessoa Pessoa = pFisica;
  QString NomeSacado, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email;
  QString TextoSacado;
  QString Mensagem;
  const QString& GetNomeAvalista() const { return SacadoAvalista.NomeAvalista; }
};

class TKvOcorrencia {
public:
  explicit TKvOcorrencia(TKvTitulo* Titulo) : Titulo(Titulo) {}
  TKvTipoOcorrencia Tipo = toRemessaRegistrar;
  TKvTitulo* Titulo;
  TKvComplementoOcorrencia Complemento = coDesconto;
  // The code as a return file gave it ("06", "99"); empty for a title the program made.
  QString CodigoLido;

  // The code read, else the bank's return code of the kind.
  QString CodigoBanco() const;
  // The bank's text of the code read (the code + " - Ocorrência sem descrição" when
  // the bank has none for it), else the bank's text of the kind.
  QString Descricao() const;
};

class TKvTituloLiquidacao {
public:
  int Banco = -1;
  QString Agencia;
  QString Origem;
  QString FormaPagamento;
};

class TKvDadosNFe {
public:
  QString ChaveNFe;
  TDateTime EmissaoNFe = 0;
  QString NumNFe;
  Currency ValorNFe;
};

class TKvListadeNFes : public TKvObjectList<TKvDadosNFe> {
public:
  TKvDadosNFe* GetItem(int Indice) const { return Items(Indice); }
};

class TKvBoletoPIXQRCode {
public:
  QString TextoQrCode, Url, Txid;
};

class TKvTitulo {
public:
  explicit TKvTitulo(TKvBoleto* KvBoleto);
  ~TKvTitulo();
  TKvTitulo(const TKvTitulo&) = delete;
  TKvTitulo& operator=(const TKvTitulo&) = delete;

  QString Instrucao1, Instrucao2, Instrucao3;
  QString LocalPagamento;
  TKvOcorrencia OcorrenciaOriginal{this};
  TKvTipoDesconto TipoDesconto = tdSemDesconto;
  TKvTipoDesconto TipoDesconto2 = tdSemDesconto;
  // A percentage of ValorDocumento, or an amount when MultaValorFixo.
  double PercentualMulta = 0;
  bool MultaValorFixo = false;
  QString SeuNumero;
  // The own number the correspondent bank gave the title, as a return read it.
  QString NossoNumeroCorrespondente;
  TKvTipoDiasInstrucao TipoDiasProtesto = diCorridos;
  TKvTipoDiasInstrucao TipoDiasNegativacao = diCorridos;
  TKvTipoImpressao TipoImpressao = tipNormal;
  Currency ValorDescontoAntDia;
  TDateTime DataDocumento = 0;
  QString NumeroDocumento;
  QString EspecieDoc = QStringLiteral("DM");
  TKvAceiteTitulo Aceite = atNao;
  TDateTime DataProcessamento = 0;
  QString UsoBanco;
  QString EspecieMod;
  QStringList Mensagem, Informativo;
  TKvSacado Sacado;
  TKvTituloLiquidacao Liquidacao;
  QStringList Detalhamento;
  bool Verso = false;
  QString ArquivoLogoEmp, Competencia;
  QStringList MotivoRejeicaoComando, DescricaoMotivoRejeicaoComando;
  TDateTime DataOcorrencia = 0, DataCredito = 0, DataAbatimento = 0;
  TDateTime DataDesconto = 0, DataDesconto2 = 0, DataDesconto3 = 0;
  TDateTime DataMoraJuros = 0, DataMulta = 0;
  int DiasDeProtesto = 0;
  TDateTime DataNegativacao = 0;
  int DiasDeNegativacao = 0;
  TDateTime DataBaixa = 0, DataLimitePagto = 0;
  Currency ValorDespesaCobranca, ValorAbatimento, ValorDesconto, ValorDesconto2, ValorDesconto3;
  Currency ValorMoraJuros, ValorIOF, ValorOutrasDespesas, ValorOutrosCreditos, ValorRecebido;
  QString CodigoLiquidacao, CodigoLiquidacaoDescricao;
  TKvEnvioBoleto EnvioBoleto = ebCedente;
  TKvCodigoNegativacao CodigoNegativacao = cnNenhum;
  TKvCodigoDesconto CodigoDesconto = cdSemDesconto;
  TKvCodigoJuros CodigoJuros = cjValorDia;
  TKvCodigoMulta CodigoMulta = cmValorFixo;
  QString CodigoGeracao = QStringLiteral("2");
  Currency ValorPago;
  TKvCaracTitulo CaracTitulo = tcSimples;
  TKvListadeNFes ListaDadosNFe;
  TKvBoletoPIXQRCode QrCode;
  // Why a return refused the title's line (a field that is no number): the title is
  // then reported, never settled. Empty for a title read whole.
  QString RecusaLeitura;
  int LinhaRecusada = 0;  // the line refused (1 = header)
  int LinhaRetorno = 0;   // the line of the return it was read from (1 = header; 0: none)
  TRetEnvio& RetornoWeb() const { return *retornoWeb_; }

  TKvBoleto* KvBoleto() const { return boleto_; }

  const QString& NossoNumero() const { return nossoNumero_; }
  const QString& Carteira() const { return carteira_; }
  const QString& CodigoMoraJuros() const { return codigoMoraJuros_; }
  TDateTime Vencimento() const { return vencimento_; }
  TDateTime DataProtesto() const { return dataProtesto_; }
  int Parcela() const { return parcela_; }
  int TotalParcelas() const { return totalParcelas_; }
  Currency ValorDocumento() const { return valorDocumento_; }

  // Keeps the digits and zero-fills them to the bank's maximum width (the bank may
  // vary it by wallet and agreement: set those first); more digits are refused with
  // "Tamanho Máximo do Nosso Número é: " and the width.
  void SetNossoNumero(const QString& Valor);
  // A number is zero-filled to the bank's wallet width; one with more significant
  // digits than the width is refused, naming the bank. Other text is kept.
  void SetCarteira(const QString& Valor);
  // The code must be one the bank accepts.
  void SetCodigoMoraJuros(const QString& Valor);
  // Also works out the protest and negativation figures.
  void SetVencimento(TDateTime Valor);
  void SetDataProtesto(TDateTime Valor);
  void SetParcela(int Valor);
  void SetTotalParcelas(int Valor);
  // Rounded to cents by ABNT NBR 5891.
  void SetValorDocumento(Currency Valor);
  // The title in a message: "título 3 (documento NF-12)".
  QString Identificacao() const;
  // The slip's own logo file into Imagem; a missing or unreadable file leaves it as it was.
  void CarregarLogoEmp(QByteArray& Imagem) const;

private:
  void calculaProtesto();
  void calculaNegativacao();

  TKvBoleto* boleto_;
  QString nossoNumero_, carteira_, codigoMoraJuros_;
  TDateTime vencimento_ = 0, dataProtesto_ = 0;
  int parcela_ = 0, totalParcelas_ = 0;
  Currency valorDocumento_;
  std::unique_ptr<TRetEnvio> retornoWeb_;
};

class TListadeBoletos : public TKvObjectList<TKvTitulo> {
public:
  TKvTitulo* GetItem(int Indice) const { return Items(Indice); }
};

// Settings of the files a bank web service would log (kept, not used).
class TKvArquivos {
public:
  bool LogRegistro = false;
  QString PathGravarRegistro;
};

class TKvDataPeriodo {
public:
  TDateTime DataInicio = 0, DataFinal = 0;
};

// The query filter of the bank web services (kept, not used).
class TKvBoletoWSFiltroConsulta {
public:
  int IndicadorSituacao = 0;
  QString ContaCaucao;
  TKvDataPeriodo DataVencimento, DataRegistro, DataMovimento;
  int CodigoEstadoTituloCobranca = 0, Modalidade = 0, Carteira = 0, IndiceContinuidade = 0;
};

// The web-service settings of the component; no operation sends to a bank.
class TKvWebService {
public:
  TdfeTipoAmbiente Ambiente = taHomologacao;
  TOperacao Operacao = tpInclui;
  QString VersaoDF = QStringLiteral("1.2");
  TKvBoletoWSFiltroConsulta Filtro;
  // Raises "Método Enviar não implementado no KvBoleto!".
  [[noreturn]] void Enviar();
};

class TConfiguracoes {
public:
  TKvArquivos Arquivos;
  TKvWebService WebService;
};

class TKvBoleto : public TKvComponente {
public:
  TKvBoleto();
  ~TKvBoleto() override;

  TKvMail* MAIL() const { return mail_; }
  void SetMAIL(TKvMail* Valor);
  bool Homologacao = false;
  TKvBanco& Banco() { return *banco_; }
  const TKvBanco& Banco() const { return *banco_; }
  TKvCedente Cedente{this};
  QString PrefixArqRemessa, NomeArqRemessa, DirArqRemessa, NomeArqRetorno, DirArqRetorno;
  int NumeroArquivo = 0;
  TDateTime DataArquivo = 0, DataCreditoLanc = 0;
  bool LeCedenteRetorno = false;
  TKvLayoutRemessa LayoutRemessa = c400;
  bool ImprimirMensagemPadrao = true;
  TKvBoletoFCClass* KvBoletoFC() const { return boletoFC_; }
  void SetKvBoletoFC(TKvBoletoFCClass* Valor);
  bool RemoveAcentosArqRemessa = false;
  bool LerNossoNumeroCompleto = false;
  TConfiguracoes Configuracoes;
  TListadeBoletos ListadeBoletos;
  TListaRetEnvio& ListaRetornoWeb() { return *listaRetornoWeb_; }
  // The clock of the files and titles; the machine's by default.
  std::function<TDateTime()> Relogio;
  TDateTime Agora() const;

  TKvTitulo* CriarTituloNaLista();

  // Writes the remittance file and returns its full name. The file appears whole or
  // not at all: it is written under a temporary name and renamed when complete; a
  // name the bank class chose (the default name) replaces no file.
  QString GerarRemessa(int NumeroRemessa);
  // The remittance's bytes into the stream; returns the name GerarRemessa would use.
  QString GerarRemessaStream(int NumeroRemessa, QIODevice& Stream);
  // The remittance's bytes (Windows-1252, CR LF after every record) and its name.
  QByteArray MontarRemessa(int NumeroRemessa, QString* NomeArquivo = nullptr);
  // Reads a return file (or the stream) into titles. A refused file leaves no title.
  // A line that cannot be read (a character no bank file holds, an unknown record
  // kind, a field that is no number) is listed in LinhasRecusadas; the title it
  // belongs to carries the reason in RecusaLeitura. In a CNAB 240 file a lot whose
  // header names another beneficiary than the header its bank's reader takes, and a
  // segment T naming another branch or account than the beneficiary was set with,
  // are listed so and refuse their titles.
  void LerRetorno(QIODevice* Stream = nullptr);
  // The most a return file (or the stream) may hold, refused before it is read:
  // a return of a quarter of a million lines of 240 positions.
  static constexpr qint64 TamanhoMaximoRetorno = kv::kLimiteArquivoTexto;
  struct LinhaRecusada {
    int Linha = 0;
    QString Motivo;
  };
  QList<LinhaRecusada> LinhasRecusadas;
  // The beneficiary's document as the last return read gave it (before any check),
  // when its reader read one.
  QString DocumentoRetorno;
  bool DocumentoRetornoLido = false;
  // The branch and account by which the last return read names its beneficiary (alone
  // or beside a code or agreement of his, which may be zeros): each as its field holds
  // it (blank or zeros kept), the account's digit apart where the layout gives it a
  // place of its own; the flags say which of them the layout names.
  QString AgenciaRetorno, ContaRetorno, DigitoContaRetorno;
  bool AgenciaRetornoLida = false, ContaRetornoLida = false;
  // A reader's record of them: the branch, the account (each only where its layout has
  // one) and the account's digit where its place is its own.
  void NomeiaContaRetorno(const std::optional<QString>& Agencia, const std::optional<QString>& Conta,
                          const QString& DigitoConta = QString());
  // Where the bank's reader notes a refused line; null outside a reading.
  TRecusasRetorno* RecusasEmLeitura() const { return recusasEmLeitura_; }
  // The print component prints every title.
  void Imprimir();
  void ChecarDadosObrigatorios();
  static TKvTipoCobranca GetTipoCobranca(int NumeroBanco, const QString& Carteira = QString());
  void AdicionarMensagensPadroes(const TKvTitulo& Titulo, QStringList& Linhas) const;

protected:
  void Notificacao(TKvComponente* Componente) override;

private:
  friend class TKvBoletoFCClass;
  void lerLinhas(QStringList Linhas, const QString& Caminho);
  // A CNAB 240 file's lots and segments T against its header and the beneficiary
  // configured before the reading: what names another beneficiary settles nothing.
  void conferirBeneficiario240(const QStringList& Linhas, const QString& AgenciaConfigurada,
                               const QString& ContaConfigurada, const QString& CodigoConfigurado, bool BancoTrocado);
  TRecusasRetorno* recusasEmLeitura_ = nullptr;
  std::unique_ptr<TKvBanco> banco_;
  std::unique_ptr<TListaRetEnvio> listaRetornoWeb_;
  TKvMail* mail_ = nullptr;
  TKvBoletoFCClass* boletoFC_ = nullptr;
};

}  // namespace kvboleto
