#pragma once
// The NFC-e screen's document and its flows, without widgets. The screen
// (TNotaFiscalEletronicaConsumidor, fiscal/gui/NFCe.h) binds its controls to the
// values held here and calls the flows; an unattended instance (the re-send
// thread, the menu's contingency send) is a FluxoNFCe alone, "orientada": it shows
// no dialog and no progress window, and its messages go to the log.
//
// The values are the texts of the screen's controls, named after them, so the
// screen binds each control to the value of its own name (CamposTexto).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/core/SessaoCaixa.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfce/NFCeRegras.h"

class QObject;
class TZConnection;
struct VendaNFCe;
namespace nfce {
class ContextoNFCe;
}

namespace nfcetela {

// The texts of the "Dados" and "Transportadora" pages and of the document edits.
struct DocumentoNFCe {
  // Document.
  QString EdtArquivo, EdtNumeroDocumento, EdtEmpresa, EdtRecno, EdtMaquina, EdtNumeroNF, Edt_Cnf, EdtCfop,
      EdtDataEmissao, EdtDataSaida, EdtHoraSaida, EdtAcrescimoTotal, EdtImportacao, EdtValorImportacao, EdtOrdem,
      EdtFreteValor;
  bool FreteDosItens = false;  // the items carry freight: EdtFreteValor read-only
  // Issuer.
  QString edtEmitCNPJ, edtEmitIE, edtEmitIESubstituicao, edtEmitRazao, edtEmitFantasia, edtEmitLogradouro,
      edtEmitNumero, edtEmitComp, edtEmitBairro, edtEmitCidade, edtEmitUF, edtEmitCEP, edtEmitFone, edtEmitCodCidade;
  // Recipient.
  QString EdtClienteRazaoSocial, EdtClienteFantasia, EdtClienteCnpj, EdtClienteCpf, EdtClienteInscricao,
      EdtClienteEndereco, EdtClienteNumero, EdtClienteBairro, EdtClienteCidade, EdtClienteUf, EdtClienteCep,
      EdtClienteTelefone, EdtClienteCodigoCidade, EdtClientePais, EdtClienteEmail, EdtClienteBase;
  QString Atividade;  // the recipient's activity, kept for the build
  // Observations, export, import declaration, contingency.
  QStringList MemoObservacao;
  bool ExportacaoVisivel = false, ImportacaoVisivel = false;
  // The import page's items (factory code, description, discount), in the
  // item order; filled only while the page is visible.
  QList<QStringList> ItensImportacao;
  QString ExportarEdtUF, ExportarEdtLocalEmbarq;
  QString EdtDeclaNumerodi, EdtDeclaDatadi, EdtDeclaLocal, EdtDeclaUF, EdtDeclaDataDesem, EdtDeclaCodExportador,
      EdtCodigoFabricante;
  QString EdtMotivoContingencia, EdtDataHoraContingencia;
  // XML download parties (digits).
  QStringList LboxCpjCnpjAutXml;
  // Options of the build.
  bool CknumPedido = false, CkDescResumida = false, CkVendaVeiculos = false;
  int rdTipoFrete = 0;  // 0 issuer, 1 recipient, 2 third parties, 3 none
};

// The edits bound by name: the control's object name and its value.
const std::vector<std::pair<const char*, QString DocumentoNFCe::*>>& CamposTexto();

// The values of the settings pages (the program's INI file).
struct ConfiguracaoNFCeTela {
  bool Salvar = false;
  QString PathSalvar;
  QString ProxyHost, ProxyPorta, ProxyUsuario, ProxySenha;
  int LarguraPagina = 280, MargemDireita = 0, MargemEsquerda = -1;
  bool DescricaoResumida = false, CamposVeiculos = false, GerarPrevia = false, NumeroDuplicata = false;
  bool Visualizar = false, ContingenciaAuto = false, EnviaNumPedido = false;
  int CasasQtde = 0, CasasVenda = 2;
};

// The workstation's transport row (dadosnf + workstation number).
struct Transporte {
  QString TransQtde, Placa, Frete, Uf1, Uf2, TransNome, TransMun, TransInsc, TransCgc, TransEspecie, TransNumero,
      TransPesoBruto, TransPesoLiquido, TransMarca, TransEnd;
};
const std::vector<std::pair<const char*, QString Transporte::*>>& CamposTransporte();

// The workstation's transport row (Tabela: dadosnf + the workstation) on the
// connection it lives on, and the carriers' register (transpor) on Rede; every
// value bound. The row is made with transqtde '0' when the table has none; the
// quantity and weights are written as numbers from the texts the screen shows
// (a text that is no number as it is, which the note's build refuses).
void GaranteLinhaTransporte(TZConnection* Local, const QString& Tabela);
Transporte LeLinhaTransporte(TZConnection* Local, const QString& Tabela);
void GravaLinhaTransporte(TZConnection* Local, const QString& Tabela, const Transporte& T);
QStringList TransportadorasCadastradas(TZConnection* Rede);
// The carrier of that name into T (its address, town, plate upper-cased, states,
// CNPJ and registration); false, T unchanged, when it is not registered.
bool TransportadoraCadastrada(TZConnection* Rede, const QString& Nome, Transporte* T);
// The row without its carrier: the quantity, freight mode and weights kept.
Transporte SemTransportadora(const Transporte& T);

// One row of the register list: the stored columns the list shows or uses (the
// XML is read by recno when needed) and the computed ones, filled on demand.
struct LinhaRegistro {
  QString Recno, Numero, NotaFiscal, Cliente, Autorizacao, Empresa, Danfe, Ambiente, TipoNfcNfe, NRegDPEC, DhRegDPEC,
      QtTentou;
  bool Calculada = false;
  QString DataVenda, DataHoraEmissao, Natureza;
};

// Deletes the danfe row of L in a posting of its own, only while it holds the
// authorisation state the list showed (a note another workstation authorised
// or changed meanwhile keeps its stored XML): empty when deleted, else the
// message after the user's name, naming the note (Nota: "a NFC-e", "a NF-e").
QString ExcluiLinhaNaSituacao(TZConnection* Rede, const LinhaRegistro& L, const QString& Nota);

// The register list of the screen. The computed columns are read only for the
// rows the screen paints (Calcula), each once.
class ListaNFCe {
public:
  explicit ListaNFCe(TZConnection* Rede);
  // Opens the statement (its columns those of ColunasLista), with its values
  // bound by name when given; false keeps the previous rows.
  bool Abre(const QString& Sql, const ParametrosSql& Parametros = {});
  int Quantidade() const { return linhas_.size(); }
  const LinhaRegistro& Linha(int I) const { return linhas_[I]; }
  // The row's computed columns: the movement's date, issue date and nature; a
  // movement not yet marked as issued ("E") is marked.
  const LinhaRegistro& Calcula(int I);
  // The stored XML of a row.
  QString Xml(int I) const;
  QString UltimoSql() const { return sql_; }
  const ParametrosSql& UltimosParametros() const { return parametros_; }
  int Atual = -1;

private:
  TZConnection* rede_;
  QList<LinhaRegistro> linhas_;
  QString sql_;
  ParametrosSql parametros_;
};

// The state and flows of one NFC-e screen.
class FluxoNFCe {
public:
  // Contexto: the issue context the flow works in: its connections and its NF-e
  // component (null: the program's). A flow on another thread gets a context of
  // its own, with its own connection, and shares nothing that changes with the
  // main thread's.
  // Without a session the flow works in the program's, as it is at each step
  // (SessaoCaixaDosGlobais).
  explicit FluxoNFCe(bool Orientada = false, nfce::ContextoNFCe* Contexto = nullptr);
  // A flow in a session (the till's): the user its messages name, the system and
  // workstation (the consumer's CPF of the workstation's sale header, its
  // transport row, the register rows), the printer for consumer notes and the
  // NFC-e settings (payment-terminal mode, numbering per company, PIS/COFINS
  // required, the tax formula, the issue at the end of each sale) are the
  // session's; its connections too, unless a context of its own is given.
  explicit FluxoNFCe(const SessaoCaixa& Sessao, bool Orientada = false, nfce::ContextoNFCe* Contexto = nullptr);
  nfce::ContextoNFCe& Contexto() const { return *ctx_; }
  // The session the flow works in: its own, or the program's as it is now.
  SessaoCaixa Sessao() const;
  // The session's user, whom the messages name.
  QString Apelido() const { return Sessao().Apelido(); }
  // The shared database the flow reads and writes.
  TZConnection* Rede() const { return rede_; }

  DocumentoNFCe Doc;
  Transporte Trans;
  ListaNFCe Lista;
  FiltroLista Filtro;
  bool Orientada;
  bool Silencioso() const;  // unattended: this instance, or payment-terminal mode

  // Loaded movement and the load's outcome.
  QString Empresa, Numero;
  bool MostraModal = false;
  bool PreviaOffline = true;
  bool CriarEnviarHabilitado = true;
  QString ImpressoraNota;  // printer chosen for the DANFE ("": none)
  double TotalTroca = 0;   // exchange credit kept by the re-send load

  // Messages: the dialog, or the log when unattended. The answer ("SIM", ...).
  QString Mensagem(const QString& Texto, const QString& Titulo, const QString& Tipo);

  // ---- list (FiltroSigaClick) ----
  // Runs the filter; false with the message shown when a date is missing.
  bool Filtra();
  // Shows the loaded document's rows.
  void ListaDocumento();
  // Deletes a register row after the supervisor's release.
  bool ExcluiLinha(int I);
  // The workstation's transport row exists (created on the same connection it is read on).
  void GaranteTransporte();
  void LeTransporte();
  void GravaTransporte();
  // Carrier chosen by name in the carriers table: the row takes its data.
  bool EscolheTransportadora(const QString& Nome);
  // Every carrier field emptied, quantities and freight kept.
  void LimpaTransportadora();
  QStringList NomesTransportadoras() const;

  // ---- loading (MostrarNotaFiscal) ----
  enum class AcaoFinal { Nenhuma, CriarEnviar, MostrarModal, Fechar };
  struct Carga {
    bool Pronta = false;  // the document can be built
    AcaoFinal Acao = AcaoFinal::Nenhuma;
  };
  // Loads the stored movement. Chamador: the calling form's name ("" none).
  Carga MostrarNotaFiscal(const QString& Chamador, const QString& Empresa, const QString& Numero,
                          const QString& Cliente, const QString& Ordem, bool MostraModal, const QString& Observacao);
  // The reduced load of the re-send paths.
  bool CarregaVendaReenvio(const QString& Empresa, const QString& Numero, const QString& Cliente, const QString& Ordem);
  // The register key of the document with its state: "key(STATE)", or empty.
  QString ChaveDanfeDocumento(const QString& Empresa, const QString& Numero);

  // ---- references and XML download parties ----
  // Inserts a key or paper-note reference; the refusal (", ..." text) or empty.
  struct Referencia {
    QString Tipo, Chave, Serie, NumeroNF, Modelo, Uf, MesEmissao, Cnpj, Ie, Ecf, Coo;
  };
  QString IncluiReferencia(const Referencia& R);
  // The references of a period's coupons ("dd/mm/yyyy"): one row per sale with a
  // coupon; their count (none, with Recusa said, when the movement is gone).
  int IncluiCuponsPeriodo(const QString& Modelo, const QString& Inicio, const QString& Fim, QString* Recusa = nullptr);
  QList<QStringList> Referencias(const QString& Colunas, QStringList* Nomes = nullptr) const;
  void ExcluiReferencia(const QString& Recno);

  // ---- settings pages ----
  ConfiguracaoNFCeTela Config;
  // The INI file into Config (and the build's check boxes), and back.
  void LeConfiguracao();
  bool GravarConfiguracao();
  // "Salvar" of the settings pages: refuses an emission type other than normal or
  // offline (set back to normal), writes the transport row and the INI file and
  // sets the component up again.
  bool SalvarConfig();
  // The numbers of the "Danfe" page as typed: the roll's width and margins
  // (whole numbers, the margins possibly negative) and the decimal places of
  // quantity and unit value (below 0 and 2, those). All taken into Config, or,
  // at the first that is no such number, its refusal told naming the field,
  // CampoRecusado set to its control and nothing taken.
  struct NumerosDanfe {
    QString LarguraPagina, MargemDireita, MargemEsquerda, CasasQtde, CasasVenda;
  };
  bool LeNumerosDanfe(const NumerosDanfe& Digitados);
  QString CampoRecusado;
  // The issuer's fields from the company's register, the component's DANFE and
  // messages from the settings, and the company's certificate with its label (a
  // certificate near its end warns a person).
  void ConfiguraComponente();
  QString DadosCertificado;  // the certificate label's text ("": none)
  // The company's certificate read again, with its label, when its row changed
  // since the component read it (set meanwhile in another window or at another
  // workstation): true when it did. Nothing else of the set-up is redone.
  bool AtualizaCertificado();

  // ---- the note ----
  // Fills the component's note from the document (header, items, taxes, totals,
  // payments, references, export and import data, volume, instalments). Empty when
  // done; else the refusal ("-" when a check already told the user).
  QString MontaNota();
  // Builds, signs and sends the note of the loaded movement by the company's
  // emission type and records the result; with Previa only builds it and shows
  // its DANFE (nothing numbered, signed, sent or registered). A refusal ends by a
  // message and the silent abort.
  void CriarEnviar(bool Previa);
  // The query by key of the loaded movement's note: its state recorded and a stored
  // XML whose digest differs repaired (Clicado: the user asked and sees the motive).
  // False when the authority gave no answer (no certificate, a failed call).
  bool Consultar(bool Clicado);
  // The query of a movement by its record number, loaded by the re-send load.
  bool ConsultaVenda(const QString& Recno, const QString& Tabela);
  // The item tax-code questions of the build; a "SIM" aborts it.
  void ValidarCodigoTributario();
  bool LoteContingencia = false;  // the contingency batch runs: no question, no offline print
  QString Respostas;              // the authority's last reply

  // Prints the component's note (Vias copies) unless unattended; a failing
  // printer is told and the flow goes on.
  void imprime(int Vias);

  // The printer of the DANFE by its name (empty: the session's printer for
  // consumer notes) made the process's current one; the one it replaced is
  // remembered to give the choice back at close.
  void DefinirImpressora(const QString& Nome);
  void RestaurarImpressora();

  // ---- the screen's services ----
  std::function<void(const QString&)> AoRegistrarLog;  // a line for the component's log memo

private:
  std::optional<SessaoCaixa> sessao_;
  nfce::ContextoNFCe* ctx_;
  TZConnection* rede_;
  TZConnection* local_;
  int indiceAnterior_ = -1;
  bool impressoraDefinida_ = false;
  // The company's certificate into the component and its label; with Avisa, a
  // certificate near its end warns a person.
  void leCertificado(bool Avisa);
  // What the company's certificate row held when the component read it.
  QString certificadoLido_;
  QString marcaCertificado() const;
  QString tabelaTransporte() const;
  // What the issue context takes of the session: none for the program's.
  VendaNFCe vendaDaSessao() const;
  void leRecipiente(const QString& Cliente, const QString& Destinatario, bool Reenvio);
  bool leCabecalho(QStringList* Cab);
  void iniciaCarga(const QString& Empresa, const QString& Numero, const QString& Ordem);
  // The transport quantity (whole units) and weights of the loaded movement's items.
  struct VolumeMovimento {
    double Qtde = 0, Bruto = 0, Liquido = 0;
  };
  VolumeMovimento volumeDosItens() const;
  void gravaVolumeDosItens(const VolumeMovimento& Volume);
  // The header's observation and, when so set, the seller's line.
  void observacoesDoCabecalho(const QStringList& Cab);
  // The register row (recno, notafiscal) of the loaded movement; its note number
  // written to the movement when they differ (Cab read again).
  QStringList numeroDoRegistro(QStringList* Cab);
  // A re-send's own volume, which the build takes over the workstation's row.
  std::optional<VolumeMovimento> volume_;
  void preencheDocumento(const QStringList& Cab);
  QStringList leEmitente();
  void leFrete();
  void terminaCarga(const QStringList& Emitente);
  void progresso(const QString& Texto);
  void fechaProgresso();
  [[noreturn]] void recusa(const QString& Texto, const QString& Titulo = QStringLiteral("Atenção"));
  void gravaEmissao(int Tipo);
  // The note's contingency moment: the box's, or the note's emission when blank.
  double momentoContingencia(double Emissao) const;
};

// What the opener of the screen on a stored sale (AbreNFCeVenda) does before it
// creates the screen: the sale's note number repaired from the register, the
// items' fiscal data completed, and the readiness check (its findings shown).
struct AberturaNFCeVenda {
  bool Pode = false;
  QString NotaFiscal, Natureza, Cliente;
};
AberturaNFCeVenda PreparaAberturaNFCeVenda(const SessaoCaixa& Sessao, const QString& Numero, const QString& Empresa,
                                           const QString& Tabela);
// The same in the program's session.
AberturaNFCeVenda PreparaAberturaNFCeVenda(const QString& Numero, const QString& Empresa, const QString& Tabela);

}  // namespace nfcetela

// The certificate and emission settings window of a company (the NF-e issuing
// screens'): company, owner. None installed: the button is disabled.
using AberturaCertificadoDigital = std::function<void(const QString& Empresa, QObject* Dono)>;
void DefineEdicaoCertificadoDigital(AberturaCertificadoDigital Abertura);
const AberturaCertificadoDigital& EdicaoCertificadoDigital();

// The carriers' lookup-table screen, opened by the carrier page's button; the
// program installs it (none: the button is disabled).
using AberturaTransportadora = std::function<void()>;
void DefineEdicaoTransportadora(AberturaTransportadora Abertura);
const AberturaTransportadora& EdicaoTransportadora();
