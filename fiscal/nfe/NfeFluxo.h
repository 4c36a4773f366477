#pragma once
// The NF-e screen's document and its flows, without widgets. The screen
// (TNotaFiscalEletronica, fiscal/gui/Nfe.h) binds its controls to the values held
// here by name and calls the flows; the NF-e building and issuing run on this
// object too, tested without a window.
//
// One FluxoNFe is the note being prepared for one stored movement (venda/vendadet
// or os/osdet): made when the screen opens, in the session it works in (the
// user its messages name, the workstation's transport row, the connections),
// with its own NF-e component (KvNFe1). Its document is read from the movement's
// tables, the company and the recipient's register, and the workstation's
// transport row; what the user changes goes back to those rows as the screen's
// buttons say.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/core/SessaoCaixa.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeInutilizacao.h"
#include "fiscal/nfe/NfeRegras.h"

class TKvIniMemoria;
class TKvNFe;
class TKvNFeDANFeRL;
class TTravaRede;
class TZConnection;

namespace nfetela {

using nfcetela::LinhaRegistro;
using nfcetela::ListaNFCe;
using nfcetela::Transporte;

// The purpose radio buttons of the configuration page.
enum class FinalidadeNFe { Normal, Complementar, Devolucao, CartaCorrecao };

// What the data panel shows for a purpose: the send button, the complementary
// values editable, the page "Cálculo do Imposto" or "Carta de correção" shown and
// brought forward.
struct VisaoFinalidade {
  bool CriarEnviarVisivel = true;
  bool CamposImposto = false;
  bool PaginaCalculo = false;
  bool PaginaCarta = false;
};
VisaoFinalidade VisaoDaFinalidade(FinalidadeNFe Finalidade);

// Who starts the build: the issue button, the preview button, or the
// complementary note's send (which issues also over a note already issued).
enum class RemetenteNFe { CriarEnviar, Visualizar, Complementar };

// The texts of the data pages, named after their controls: the NFC-e screen's
// (issuer, recipient, movement, import declaration, contingency) and the NF-e's own.
struct DocumentoNFe : nfcetela::DocumentoNFCe {
  // Totals of the movement.
  QString edtBaseCalcIcms, edtValoricms, EdtBaseCalcIcmsSt, edtValoricmsSt, EdtValorIPI, EdtTotalNota;
  // Recipient.
  QString EdtClienteSuframa, EdtDestIdDest;
  bool CkConsumidorFinal = false;
  // Export and import fields of the NF-e.
  QString ExportarEdtUFSaida, ExportarEdtLocalSaida, EdtDrawback;
  QString CbIndPress = QStringLiteral("Não se aplica");
  // The note model the register checks and the builder go by (the movement's).
  QString Modelo;
  // The movement's seller.
  QString Vendedor;
  // The import page's items: supplier code, description, discount.
  QList<QStringList> ItensImportacao;
  // The purpose chosen ("Normal", "Complementar", "Devolução/Retorno", "Carta de Correção").
  FinalidadeNFe Finalidade = FinalidadeNFe::Normal;
  // The freight of a complementary note.
  QString EdtFreteValorComplementar;
};
// The edits bound by name: every field of the NFC-e document's table and the
// NF-e's own.
const std::vector<std::pair<const char*, QString DocumentoNFe::*>>& CamposTextoNFe();

// The program's INI file (kelvor.ini: the server line first, then its sections).
QString ArquivoIniNFe();

// The DANFE's decimal places of quantity and unit value a company's section of
// the INI keeps ("casasqtde", at least 0; "casasvenda", at least 2; neither
// above MaximoCasasDanfe), from the INI given or the program's.
struct CasasDanfe {
  int Qtde = 0, Venda = 2;
};
CasasDanfe CasasDanfeDaEmpresa(const TKvIniMemoria& Ini, const QString& Empresa);
CasasDanfe CasasDanfeDaEmpresa(const QString& Empresa);

// The screen's settings as the program's INI file keeps them (sections "Geral",
// "Proxy", "danfe" and the company's).
struct ConfiguracaoNFe {
  QString PathLogs;
  QString ProxyHost, ProxyPorta, ProxyUsuario, ProxySenha;
  double MargemDireita = 0, MargemEsquerda = 0;  // millimetres, with decimals, as the DANFE takes them
  QString VersaoSchemas = QStringLiteral("4.00");
  bool DescResumida = false, VendaVeiculos = false, GerarPrevia = false, InforDuplicata = false;
  int CasasQtde = 0, CasasVenda = 2;
  bool AjustarAut = false;
  QString Aguardar = QStringLiteral("0"), Tentativas = QStringLiteral("5"), Intervalo = QStringLiteral("0");
  bool Visualizar = false, EnviaNumPedido = false, TranspQtdeNaoAuto = false;
};

// What the screen holds of the company's fiscal settings and the state of its run.
struct EstadoNFe {
  QString Crt = QStringLiteral("3");
  int Ambiente = 1;      // 0 production, 1 homologation
  int FormaEmissao = 0;  // position in the emission forms' list (tpEmis minus one)
  int TipoDanfe = 0;     // 0 portrait, 1 landscape
  QString IdCsrt, Csrt, ModelosCsrt, InicioCsrt;
  QString IdEmpresa;  // the company's recno, the key of its configfiscal row
  // The mode of the open panel ("Cancelar", "Referênciadas", "Ajuste/Complementar").
  QString Modo;
};

// A pickup (1) or delivery (2) place as its page shows it.
struct LocalNFe {
  QString Id, Nome, CnpjCpf, Ie, Cep;
};

// The state and flows of one NF-e screen.
class FluxoNFe {
public:
  // In the session given (the program's when none): its user, workstation and
  // connections.
  explicit FluxoNFe(std::optional<SessaoCaixa> Sessao = std::nullopt);
  ~FluxoNFe();
  FluxoNFe(const FluxoNFe&) = delete;
  FluxoNFe& operator=(const FluxoNFe&) = delete;

  const SessaoCaixa& Sessao() const { return sessao_; }
  QString Apelido() const { return sessao_.Apelido(); }
  TZConnection* Rede() const { return rede_; }
  TZConnection* Local() const { return local_; }
  // The screen's NF-e component.
  TKvNFe& KvNFe1() { return *nfe_; }

  // The screen runs unattended (its "orientada" instance): a certificate near
  // its end is written to the log instead of told in a window nobody answers.
  bool Orientada = false;

  DocumentoNFe Doc;
  EstadoNFe Estado;
  ConfiguracaoNFe Config;
  Transporte Trans;
  ListaNFCe Lista;
  nfcetela::FiltroLista Filtro;
  LocalNFe Locais[2];  // pickup, delivery
  QString Empresa, Numero;  // the movement the screen was opened on
  // The company a movement's note row is chosen in: the loaded movement's, else
  // the one the screen was opened on, else the session's.
  QString EmpresaDaNota() const;
  bool CriarEnviarHabilitado = true;
  QString Respostas;         // the authority's last raw answer (MemoResp)
  QString DadosCertificado;  // the certificate label (LbDadosCertificado)
  QString StatusBarra;       // status panel 1

  // Messages through the dialog service; the answer ("SIM", "NAO", "OK").
  QString Mensagem(const QString& Texto, const QString& Titulo, const QString& Tipo);
  // The user's name and the text.
  QString Msg(const QString& Texto) const { return Apelido() + Texto; }

  // ---- transport row (dadosnf + workstation) ----
  QString TabelaTransporte() const;
  // The row exists (made with transqtde '0' when the table has none).
  void GaranteTransporte();
  void LeTransporte();
  void GravaTransporte();
  // The carrier chosen by name: the row takes its register's data; false (the
  // row as typed) when the name is not registered.
  bool EscolheTransportadora(const QString& Nome);
  // Every carrier column emptied, the quantity, freight mode and weights kept.
  void LimpaTransportadora();
  QStringList NomesTransportadoras() const;
  // The quantity left for the user to type ("naopreencherqtdetransportadora").
  void AnulaQuantidadeTransporte();

  // ---- settings ----
  void LeIni();
  // Writes the settings' INI keys (only those); false with the message shown.
  bool SalvarConfiguracaoIni();
  // The settings into the component: environment, emission form, waits, paths,
  // the company's certificate and emission settings, the CSRT; the certificate
  // label and, for a person (not Orientada, not "poyntativo"), the warning of a
  // certificate near its end; else that warning goes to the log.
  void LerConfiguracao();
  // "Salvar" of the settings and carrier pages: the emission form and the FS-DA
  // contingency checked (the first refusal shown, nothing written), then the
  // carrier row, the INI and LerConfiguracao.
  bool SalvarConfig();
  QString CampoRecusado;  // the field a refusal of SalvarConfig or LeNumerosDanfe points at
  // The numbers of the "Danfe" page as typed: the margins (millimetres, up to
  // two decimals) and the decimal places of quantity and unit value (whole
  // numbers; below 0 and 2, those). All taken into Config, or, at the first that
  // is no such number, its refusal told naming the field, CampoRecusado set to
  // its control and nothing taken.
  struct NumerosDanfe {
    QString MargemDireita, MargemEsquerda, CasasQtde, CasasVenda;
  };
  bool LeNumerosDanfe(const NumerosDanfe& Digitados);
  // The component's layout, model, schema folder and DANFE (before every exchange).
  void ConfigurarComponenteNFe();

  // ---- opening on a movement ----
  struct Carga {
    bool Pronta = false;  // the screen may be shown
    bool Fechar = false;  // the screen closes itself (movement unreadable, register opened)
  };
  // Prepares the screen for the stored movement (Empresa, Numero) of the
  // recipient Cliente (the movement's cliente text), items listed by Ordem.
  Carga MostrarNotaFiscal(const QString& Empresa, const QString& Numero, const QString& Cliente,
                          const QString& Ordem);
  // The load of the selected list row (before print, consultation ...).
  bool CarregarNotaSelecionada();
  // The movement's ICMS totals into the totals fields.
  void CalculaImpostos(double Acrescimo, double Importacao);
  QStringList MemoNfe;  // the register checks' lines
  // The exchange of the send in progress: the key of the note being sent (its
  // digits name the pending row), the last transmission's error and whether the
  // authority answered that the note is a duplicate. They belong to this flow, so
  // a send at another screen or workstation never mixes with it.
  struct EnvioNFe {
    QString Chave;
    QStringList Erro;
    bool Duplicidade = false;
    // The movement's lines (their recno) the note's items were built from, in
    // the items' order: the answer's ICMS goes back to these lines, whatever
    // another workstation added to or removed from the movement meanwhile.
    QStringList Linhas;
    // The register row (its recno) the pending note was written on in this send:
    // the answer goes to it (a complementary note's own row, never the
    // movement's settled note's row of the same movement).
    QString RecnoDanfe;
    // A complementary note of a movement whose note is already issued is a
    // note of its own (its own number and random code, so its own key): the
    // movement's note number and code the screen showed, given back to it when
    // the send ends, and the key of the movement's note it refers to. Empty
    // for any other note.
    QString NumeroDoMovimento, CodigoDoMovimento, ChaveReferenciada;
  };
  EnvioNFe Envio;
  // The movement (company and number) whose register findings were already told:
  // they are told once for the note being issued, not on every reload of it.
  QString CadastroAvisado;

  // ---- list ----
  // Runs the filter; false with the message shown when one end of the period only is given.
  bool Filtra();
  void ListaDocumento();
  void ListaReferenciaveis();
  // Deletes a row after the supervisor's release.
  bool ExcluiLinha(int I);

  // ---- services (status, consultation) ----
  // The status service: the answer's message (shown), the raw answer kept.
  void StatusServico();
  // The query of the selected row's note: its state recorded when conclusive.
  void Consultar();
  // Loads an XML text into the component (one or more notes); blank leaves it.
  void CarregarXmlNota(const QString& Xml);
  // The answer saved as "\temp.xml" for the answer view.
  void MostrarRespostaXml();
  // The state of an answer: "Autorizado", "Cancelada", or "0" (the motive shown).
  QString TestaXml(const QString& Texto);
  // Deletes the "*.xml" files of a subfolder of the program folder.
  static void ApagaTodosXml(const QString& Pasta);
  // Records the component's first note in danfe (after a send or a cancellation).
  // False, with nothing written, when the note's row, read under lock, holds a
  // cancellation (stored by another workstation) and the note's state is none.
  bool GravarNotaDanfe();
  // What the sender is told when the note's row kept such a cancellation: the
  // state Estado the authority answered for note Nota of movement Movimento was
  // not written.
  void AvisaCanceladaEmOutraEstacao(const QString& Nota, const QString& Movimento, const QString& Estado);
  // Takes the movement's send (Trava, named by NomeTravaEnvioNFe); false, the
  // sender told that note Nota (empty: not yet numbered) of movement Numero is
  // being sent at another workstation, when another holds it.
  bool TomaEnvioDoMovimento(TTravaRede& Trava, const QString& Numero, const QString& Nota);
  // The builder's per-item code checks: false when the user chose to abort;
  // *Cst reduced to its two-digit code.
  bool ValidarCodigoTributario(double Icms, double IcmsSt, double Mva, QString* Cst, const QString& Produto,
                               const QString& Cfop, const QString& TpNF);

  // ---- building the NF-e ----
  // Runs the checks before building, numbers the movement (not in a preview) and
  // fills the component's note from the movement: identification, parties,
  // references, places, items and their taxes, totals, transport, billing,
  // payments and additional information. False when the build ended (its message
  // shown, or the user's answer); what was written before the end stays.
  bool MontarNFe(RemetenteNFe Remetente);
  // The movement already carries an issued note (set by MontarNFe: the stored
  // note is printed instead of building one).
  bool NotaJaEmitida = false;
  // The build stopped because of that note (any sender but the complementary
  // note's): the stored note is printed in its place.
  bool ReimprimirEmitida = false;
  // The page of the screen the last ending message sends the user to (its object
  // name, "" none), and the field.
  QString PaginaPedida, CampoPedido;
  // The return-CFOP question; false when the user chose to fix the note first.
  bool VerificaCfopDevolucao(const QString& Cfop);
  // The status service, Tentativas calls at most, a pause after each failing one.
  bool TestaStatusSefaz(int Tentativas);
  // One column of the company's configfiscal row (the column named by the
  // operation, never by input), mirrored on the screen's state.
  void GravaConfigFiscal(const QString& IdEmpresa, const QString& Coluna, const QString& Valor);
  // The company's CRT: the one saved, else by its "Simples Nacional" box; read
  // again by LerConfiguracao, so a regime saved in the certificate window counts
  // for the next note of the open screen.
  QString CrtDaEmpresa(const QString& Guardado) const;
  void ReleCrt();
  // "key(STATE)" of the movement's issued NF-e, or empty.
  QString ChaveDanfeDocumento(const QString& Empresa, const QString& Numero);
  // The deployment's technical responsible (infRespTec; left out while the CNPJ is empty).
  struct ResponsavelTecnico {
    QString Cnpj, Contato, Email, Fone;
  };
  static ResponsavelTecnico& RespTec();

  // ---- issuing (NfeEmissao.cpp) ----
  // "Gera e envia" (and the preview, and the complementary note's send): the
  // correction letter when that purpose is chosen; otherwise the build and, for a
  // note not yet issued, the transmission in the emission form chosen (the
  // reprint of a note already issued). False when it ended early (its message shown).
  bool CriarEnviar(RemetenteNFe Remetente);
  // The transmission of the built note: the preview, or the send in the form
  // chosen, the answer stored and written back, the DANFE printed.
  bool Transmite(RemetenteNFe Remetente);
  // The note's danfe row set to "Pendente Autorização" with its signed XML, by
  // itself, before each send; false (told, nothing written) when another
  // workstation's note of the movement was authorised, cancelled or denied in
  // that row meanwhile.
  bool GravaDanfePendente();
  // A note found only in the backup folder recorded from its file.
  void GravaDanfeBackup(const QString& Arquivo, const QString& Empresa, const QString& Cliente,
                        const QString& NotaFiscal, const QString& Numero, const QString& Maquina);
  // The last transmission's error told, when there is one.
  void MostraErroNfe();
  // The list row's stored note printed again.
  void ReimprimeNota();
  // The flag of the build's SCAN step.
  bool Scan = false;
  // The DANFE component of the screen (portrait or landscape).
  TKvNFeDANFeRL& DanfeNFe() { return *danfe_; }

  // ---- DANFE, export and e-mail (NfeSaidas.cpp) ----
  // "Preview de Impressão": the selected movement's note printed, its XML and slips
  // ready to attach. False when refused or declined.
  bool ImprimirDanfe();
  // The slips of the workstation's marked receivables written as "\boletorel.pdf"
  // and added to the e-mail's attachments (a failure told, the note goes without).
  void AnexaBoletosDaNota();
  // Every listed note's XML into "\xml\contabilidade" (the cancellation event for a
  // cancelled note); how many files were written, -1 when declined or none listed.
  int ExportarXml(const std::function<void(int)>& Progresso = {});
  // The note's XML mailed to the recipient (EdtClienteEmail).
  bool EnviaEmailNFe();
  // The portal named in the e-mail's body and the maker's name at its end (settings).
  static QString& PortalNFe();
  static QString& NomeFabricante();

  // ---- correction letter, complementary note, contingency (NfeCarta.cpp) ----
  // The purpose chosen; a complementary note takes the note's freight as its own
  // to start with.
  void MudaFinalidade(FinalidadeNFe Finalidade);
  QString CartaCorrecao;  // MemoCartaDeCorrecao
  // The letters of the list row's note, newest first: sequence, correction, result.
  QList<QStringList> CartasDaNota() const;
  static QString ResultadoCarta(const QString& XmlResposta);
  static QString ContadorCarta(const QString& Texto);
  enum class DesfechoCarta { SemNota, Curta, Limite, Enviada, Falha };
  DesfechoCarta EnviaCartaCorrecao();
  // The list row sent again from its FS-DA/DPEC/offline copy ("Envia contingência").
  bool EnviaContingencia();

  // ---- cancellation and voiding (NfeCancelamento.cpp) ----
  QString MotivoCancelamento;
  bool ManterNota = false, ApagarNota = false;
  // The check of the panel's run; the field to focus when refused ("" none).
  QString ConfereCancelamento();
  // The panel's run: the list row of the screen's movement, the question, the routine.
  bool CancelamentoSiga();
  // The routine: the event (unless the note is denied), then the movement's
  // settlement in one posting. True when the note and the movement are cancelled.
  bool CancelarNotaFiscalNFE(const QString& Numero, const QString& Empresa);
  // The voiding of a range of model 55 numbers; the field to focus on a refusal.
  bool Inutiliza(const nfcetela::PedidoInutilizacao& Pedido, QString* Foco = nullptr);

  // ---- referenced documents ----
  struct Referencia {
    QString Tipo, Chave, Serie, NumeroNF, Modelo, Uf, MesEmissao, Cnpj, Ie, Ecf, Coo;
  };
  // The kind shown the first time (coupon rows of the movement: 2, else 0).
  int TipoReferenciaInicial() const;
  QList<QStringList> Referencias(int Tipo, QStringList* Titulos) const;
  // A key or paper-note reference; the refusal (", ..." text) or empty.
  QString IncluiReferencia(const Referencia& R);
  // A producer note or a coupon, stored as typed; the refusal (", ..." text)
  // when the movement is gone, else empty.
  QString IncluiReferenciaLivre(const Referencia& R);
  // What the user is told (after the nickname) of a row of the note's movement
  // another workstation deleted since the note was read, and what was not done.
  QString MovimentoExcluido(const QString& Consequencia) const;
  // The coupons of the sales of a period ("dd/mm/yyyy"); how many were stored
  // (none, with Recusa said, when the movement is gone).
  int IncluiCuponsPeriodo(const QString& Modelo, const QString& Inicio, const QString& Fim, QString* Recusa = nullptr);
  void ExcluiReferencia(const QString& Recno);

  // ---- authorised XML readers ----
  // The readers the user lists are kept for the company in the program's INI
  // file: a reload of the note and the next opening show them again, beside the
  // company's accountant.
  QString IncluiLeitorXml(const QString& Texto);
  void ExcluiLeitorXml(int I);
  QStringList LeitoresXmlGuardados(const QString& Empresa) const;
  void GuardaLeitoresXml();

  // ---- pickup and delivery places ----
  void CarregarLocaisRetiradaEntrega();
  // The party table of the places ("fornec" for supplier movements, else "cliente").
  QString TabelaLocais() const;
  void DefineLocal(int Tipo, const QString& Id);
  void LimpaLocal(int Tipo);

private:
  // Inside a posting: the note's movement row read under lock (a row of it is
  // written next); false when another workstation deleted it.
  bool movimentoTravado();
  // The reference's row, written as typed.
  void insereReferencia(const Referencia& R);
  bool recarregando_ = false;  // a reload of a listed note (CarregarNotaSelecionada)
  SessaoCaixa sessao_;
  TZConnection* rede_;
  TZConnection* local_;
  std::unique_ptr<TKvNFe> nfe_;
  std::unique_ptr<TKvNFeDANFeRL> danfe_;
  QString empresaDestinatario_;  // the company of the recipient's register row
  QString tabelaItens() const { return Doc.EdtArquivo + QStringLiteral("det"); }
  void leEmitente(QStringList* Linha);
  // An empty NF-e environment: the one the company issues in is stored and the
  // shop told, once.
  void avisaAmbienteVazio();
  void leDestinatario(const QString& Cliente);
  void leTotais(const QVariantList& Valores);
  // Without the company's certificate (the component configured) no call to the
  // authority can succeed: the user is told so, and where to define it, instead
  // of a failed call taken for a lost connection. True when it is missing.
  bool avisaSemCertificado(const QString& Empresa);
  // The build's steps (NfeMontagem*.cpp).
  struct Montagem;
  bool checagensIniciais(Montagem& m);
  bool statusEContingencia(Montagem& m);
  bool numeracao(Montagem& m);
  bool identificacao(Montagem& m);
  bool itens(Montagem& m);
  bool totais(Montagem& m);
  bool transporteEPagamentos(Montagem& m);
};

// The NF-e number (counter kind "NFE", six digits) drawn for a movement
// (Tabela, its recno) and written with the model and the kind 'E' to it and as
// the note number of its receivables, as one posting on the drawer's
// connection. Raises EDatabaseError when no number could be drawn, and
// ERecusaLancamento (nothing drawn nor written) when another workstation gave
// the movement its number since it was read.
QString NumeraMovimentoNFe(const SorteioNumero& Quem, const QString& Empresa, const QString& Numero,
                           const QString& Tabela, const QString& Recno, const QString& Modelo);

// The NF-e number (counter kind "NFE", six digits) drawn for a complementary
// note of a movement already issued, as one posting on the drawer's
// connection: the movement and its receivables keep their note's number.
// Raises EDatabaseError when no number could be drawn.
QString NumeraNotaComplementarNFe(const SorteioNumero& Quem, const QString& Empresa);

// The name of the lock that one workstation at a time holds while it sends the
// NF-e of movement Numero of company Empresa: the build's send and the later
// send of a note kept in contingency alike, from the reading of the note's row
// to the writing of the answer.
QString NomeTravaEnvioNFe(const QString& Empresa, const QString& Numero);

// Installs the DANFE of an NF-e as the printer the NFC-e's contingency send uses
// for the notes of model 55 among its rows: the company's DANFE settings (margins,
// decimals, logo) and the given registration text, on the program's printer.
void InstalaImpressaoDanfeNFeContingencia();

// ---- services a higher rung installs ----
// The company register (the program's); none: the question is not asked.
using AberturaCadastroEmpresaNFe = std::function<void()>;
void DefineCadastroEmpresaNFe(AberturaCadastroEmpresaNFe Abertura);
const AberturaCadastroEmpresaNFe& CadastroEmpresaNFe();
// The customer account centre on a recipient (fantasia, company); none: the
// question is not asked.
using AberturaContaClienteNFe = std::function<void(const QString& Fantasia, const QString& Empresa)>;
void DefineContaClienteNFe(AberturaContaClienteNFe Abertura);
const AberturaContaClienteNFe& ContaClienteNFe();

}  // namespace nfetela
