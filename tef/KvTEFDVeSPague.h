#pragma once
// The V&SPague network: the card gateway reached over TCP through the V&SPague
// client service running on the workstation. Messages are lines of key="value"
// ended by a fixed marker; the service leads a "collection" dialogue (menus, typed
// fields, yes/no questions, notices) that the client hands to the operator through
// its two events and the component's messages. Pending transactions keep the
// component's road: response copies in the backup folder, confirmation together,
// undo or cancellation at the next start.
//
// The host answers the dialogue through the events:
//   OnExibeMenu(Titulo, Opcoes, Memo, ItemSelecionado): ItemSelecionado comes in as
//     -1; the host sets the chosen position (0-based) or leaves it negative to cancel.
//   OnObtemCampo(Titulo, Mascara, Tipo, Resposta, Digitado): Resposta comes in empty
//     and Digitado false; the host sets the typed text and Digitado true, or leaves
//     Digitado false to cancel. Tipo "N" is a number typed with "," as decimal
//     separator. An answer holding a double quote is refused and asked again.
// Between receive attempts the component's OnAguardaResp is raised with "23"; the
// host interrupts the wait by setting Interromper (mouse and keyboard are released
// for the wait).
#include <QStringList>
#include <functional>
#include <memory>

#include "tef/KvTEFDClass.h"

class QSettings;
class TKvTEFD;
namespace kv {
class ClienteTcp;
}

// One message of the exchange.
class TKvTEFDVeSPagueCmd {
public:
  // Lines key="value", in order; values keep the escapes ("\xHH") of what is not plain ASCII.
  QStringList CamposComando;

  bool EmColeta() const { return emColeta_; }
  void DefineEmColeta(bool v) { emColeta_ = v; }
  int Sequencial() const;
  void DefineSequencial(int v);
  int Retorno() const;
  void DefineRetorno(int v);
  QString Servico() const { return LerTexto(QStringLiteral("servico")); }

  void Reiniciar();
  void NovoComando(const QString& Servico);
  void GravarTexto(const QString& Nome, const QString& Texto);
  void GravarInteiro(const QString& Nome, qint64 Numero);
  void GravarValor(const QString& Nome, double Valor);
  void AdicionarLinha(const QString& Linha) { CamposComando << Linha; }
  QString LerTexto(const QString& Nome) const;
  qint64 LerInteiro(const QString& Nome) const;
  QStringList LerLista(const QString& Nome) const;
  // "mensagem", or the collection's message.
  QString Mensagem() const;
  // The bytes sent: every line and CR LF, the escapes turned into their bytes.
  QByteArray TextoMensagem() const;
  // Takes a received message (without its end marker).
  void CarregarMensagem(const QByteArray& Recebido);
  QString Texto() const { return CamposComando.join(QStringLiteral("\r\n")); }

private:
  bool emColeta_ = false;
  mutable int sequencial_ = -1;  // read once from the lines
  QString valorBruto(const QString& Nome) const;
  int indice(const QString& Nome) const;
};

// The received text made into lines: line breaks and bytes outside ASCII inside a
// value become escapes, so each line is one key and its value.
QStringList LinhasRecebidasVeSPague(const QByteArray& Recebido);
// A value as received: trimmed, one leading and one trailing double quote removed,
// the escapes turned back into their bytes (a bad escape becomes a blank).
QString LimparValorVeSPague(const QString& Valor);
// Items each in double quotes, separated by semicolons.
QStringList LerListaVeSPague(const QString& Valor);
// "2026-12-14 10:30:15.123" or "14/12/2026 10:30:15"; invalid on any failure.
QDateTime LerDataHoraVeSPague(const QString& Texto);

class TKvTEFDRespVeSPague : public TKvTEFDResp {
public:
  bool TransacaoAprovada() const override { return !Recusada(); }
  void LerConteudo() override;
  std::unique_ptr<TKvTEFDResp> Copia() const override;
  // A line named by its key ("transacao_nsu = ..."), the value kept escaped.
  void GravaLinhaNomeada(const QString& Nome, const QString& Texto);
};

class TKvTEFDVeSPague : public TKvTEFDClass {
public:
  explicit TKvTEFDVeSPague(TKvTEFD* Dono);
  ~TKvTEFDVeSPague() override;

  QString Aplicacao, AplicacaoVersao;
  // The command that starts the client service and its parameters: the V&SPague
  // server's address and port, separated by a blank, given to it as two arguments.
  QString GPExeParams;
  QString EnderecoIP = QStringLiteral("localhost");
  QString Porta = QStringLiteral("60906");
  bool TemPendencias = false;
  QString TransacaoADM;
  QString TransacaoCRT = QStringLiteral("Cartao Vender");
  QString TransacaoCHQ = QStringLiteral("Cheque Consultar");
  QString TransacaoCNC = QStringLiteral("Administracao Cancelar");
  QString TransacaoOpcao;
  QString TransacaoPendente = QStringLiteral("Administracao Pendente");
  // Times "finalizar" is sent before the operator is asked whether to go on.
  int TentativasFinalizar = 3;

  std::function<void(const QString& Titulo, const QStringList& Opcoes, const QStringList& Memo, int& ItemSelecionado)>
      OnExibeMenu;
  std::function<void(const QString& Titulo, const QString& Mascara, QChar Tipo, QString& Resposta, bool& Digitado)>
      OnObtemCampo;

  int TimeOut() const { return timeOut_; }
  void DefineTimeOut(int v);
  const TKvTEFDVeSPagueCmd& ComandoEnviado() const { return enviado_; }
  const TKvTEFDVeSPagueCmd& ComandoRecebido() const { return recebido_; }

  void DefineNumVias(int) override;
  void Inicializar() override;
  void DesInicializar() override;
  void AtivarGP() override;
  void VerificarAtivo() override;
  void TratarTransacoesPendentes(bool ConsultarECF) override;
  void ATV() override;
  bool ADM() override;
  bool CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado = {}, int Moeda = 0) override;
  bool CHQ(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado = {},
           const QString& CMC7 = {}, QChar TipoPessoa = QLatin1Char(' '), const QString& DocumentoPessoa = {},
           const QDate& DataCheque = {}, const QString& Banco = {}, const QString& Agencia = {},
           const QString& AgenciaDigito = {}, const QString& Conta = {}, const QString& ContaDigito = {},
           const QString& NumeroCheque = {}, const QString& ChequeDigito = {}, const QString& Compensacao = {}) override;
  void CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao,
           const QString& DocumentoVinculado = {}) override;
  void NCN(const QString& Rede, const QString& NSU, const QString& Finalizacao, Currency Valor = {},
           const QString& DocumentoVinculado = {}) override;
  bool CNC(const QString& Rede, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor,
           const QString& CodigoAutorizacao = {}) override;
  bool CNCAtual() override;
  void FinalizarRequisicao() override;
  void ProcessarResposta() override;
  bool ProcessarRespostaPagamento(const QString& IndiceECF, Currency Valor) override;
  std::unique_ptr<TKvTEFDResp> CriarResposta() const override;

private:
  std::unique_ptr<kv::ClienteTcp> tcp_;
  TKvTEFDVeSPagueCmd enviado_, recebido_;
  int timeOut_ = 1000;
  bool ehCancelamento_ = false;

  int conectar();
  int desconectar();
  void transmitir();
  int tentaTransmitir();
  void transmitirEReceber();
  void verificarRetorno(int Retorno);
  void iniciarSessao();
  void finalizarSessao();
  int executarTransacao(const QString& Transacao, const QString& Cabecalho, const QString& CampoExtra,
                        QString Documento, Currency Valor);
  int avaliarResposta();
  void tratarColeta();
  void tratarPendencia(const QString& NSU, Currency Valor);
  void finalizarPendencia();
  void finalizaTroca(bool Pendencia);
  void enviaFinalizacao(const QString& Finalizacao, int Retorno);
  void processaOuFinaliza();
  QString erroTcp(const QString& Titulo, int Codigo) const;
  QString perguntaCampo(const QString& Titulo, const QString& Mascara, QChar Tipo, bool& Digitado);
};

// The V&SPague keys of the TEF settings file (section "VeSPague"): GPExeParams,
// EnderecoIP, Porta, TimeOut, Aplicacao, AplicacaoVersao. Absent keys keep the values.
void AplicaConfiguracaoVeSPague(TKvTEFD& Tef, QSettings& Ini);
