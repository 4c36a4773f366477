#pragma once
// The working context of the NFC-e issue (ContextoNFCe) and what it holds: what
// the preparation leaves for the generation, the generation's flags and lists, and
// small helpers.
#include <QString>
#include <QStringList>

#include "fiscal/dfeAuxiliar.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"

class TZConnection;
class NotaFiscal;

namespace nfce {

// The fixed pauses of the issue (shortened in tests).
void pausa(int ms);

// Values left by the preparation (PreparaNFCe) for the generation.
struct Emitente {
  QString Cnpj, Ie, RazaoSocial, Fantasia, Cidade, Endereco, Numero, Complemento, Bairro, Uf, Cep, Telefone;
  int CodigoMunicipio = 0;
};
// A party of the note of the register Tabela ("cliente", "fornec" by the trade
// name, "vendedor" by the name: Chave) named Nome, its columns Campos as texts:
// the row of the note's company, else the first entered (empty without one). A
// name another shop's customer, supplier or seller bears too (entered first)
// would put that shop's party's CPF or CNPJ, name, address or phone on the note.
QStringList ParteDaEmpresaNFCe(TZConnection* Rede, const QString& Tabela, const QString& Campos, const QString& Nome,
                               const QString& Empresa, const QString& Chave = QStringLiteral("fantasia"));

struct Destinatario {
  QString Cnpj, Cpf, Nome, Fantasia, Busca, Cep, Endereco, Numero, Bairro, Cidade, Uf, Telefone, Ie, Pais, Email,
      Atividade;
  int CodigoMunicipio = 0;
};
struct Cabecalho {
  QString Recno, Modelo, Emissao, EmissaoDataHora, Nf, Cnf, Natureza, Maquina, Destinatario;
  double Acrescimo = 0, Importacao = 0;
};
struct Preparacao {
  QString PastaNFe, Layout = QStringLiteral("4.00");
  QString RecnoEmpresa;
  QStringList Contadores;  // the accountant's CNPJ or CPF
  Emitente Emit;
  Destinatario Dest;
  Cabecalho Cab;
  QStringList Observacoes;
  bool DescricaoResumida = false, CamposVeiculos = false, EnviaNumPedido = false;
  QString InicioCsrt;  // yyyy-MM-dd, empty when no technician code
  // The freight typed on the screen, shared over the items to the cent (the last
  // item takes the remainder, so the items add up to it); negative: each item
  // carries its own.
  double FreteRateado = -1;
};

// The generation's state, which the register writers and the query read too:
// what the issue was given (the document, whether a person waits, the till's
// sale and session, whether it is issued unattended) and what it found.
struct Geracao {
  QString Empresa, Numero, Tabela = QStringLiteral("venda");
  bool Interativo = true;
  bool Visualizar = false;
  QString HoraSaida;
  QString Cliente;  // short name of the recipient (the document's customer)
  QStringList Resposta;
  QString CfopPadrao, NcmPadrao, CstPadrao;
  QString Placa;
  bool TabelaIbpt = false;
  // The NFC-e screen's build: its items in the screen's order (a column of the
  // items' table) and the NCM size refused whether or not a person waits.
  QString OrdemItens = QStringLiteral("recno");
  bool ConfereNcmSempre = false;
  bool Tela = false;  // the NFC-e screen's build (its own texts for some refusals)
  VendaNFCe Venda;  // what the till added of its sale, for the repairs' re-sends too
  bool ItemSemIbpt = false;
  // The movement's lines (their recno) the note's items were built from, in the
  // items' order: the authorised ICMS goes back to these lines, whatever another
  // workstation added to or removed from the movement meanwhile.
  QStringList LinhasDosItens;
};

// "<user>, " + text.
QString msgUsuario(const QString& texto);
// An item order typed on the screen: a column of the items' table Tabela, else
// the default column.
QString ColunaDeOrdem(TZConnection* Rede, const QString& Tabela, const QString& Texto, const QString& Padrao);
// What the till's session gives the note (VendaNFCe::Sessao), else the
// program's (SessaoCaixaDosGlobais): the session itself, the sale with a session
// (the program's when it has none), the system the sale was made in, the
// workstation, the user, and whether the NFC-e is issued at the end of each sale
// (emitirnfcefinalvenda).
SessaoCaixa sessaoDe(const VendaNFCe& Venda);
VendaNFCe comSessao(const VendaNFCe& Venda);
QString sistemaAtivo(const VendaNFCe& Venda);
bool emitirNfceFinalVenda(const VendaNFCe& Venda);
QString maquinaDe(const VendaNFCe& Venda);
QString usuarioDe(const VendaNFCe& Venda);
// Shows an "OK" message.
void avisa(const QString& texto, const QString& titulo = QStringLiteral("Atenção"));
// Asks a question; "SIM" or another answer.
QString pergunta(const QString& texto, const QString& titulo, int contagem = 0, int topo = 0);
// The movement table of a document number: "os" for a DAV and a service order.
QString tabelaDe(const QString& numero);
// The plate of the movement (header of Tabela, "venda" when empty): the order
// number its items may state and the number of the movement it was made from.
QString PlacaDoMovimento(TZConnection* Rede, const QString& Tabela, const QString& Empresa, const QString& Numero);
// The movement's column Coluna (its series, its model) given Valor only while
// it is still empty, in a posting of its own: what another workstation wrote
// there since this one read the movement (its series, its note's model) is kept.
void PreencheVaziaNoMovimento(TZConnection* Rede, const QString& Tabela, const char* Coluna, const QString& Valor,
                              const QString& Empresa, const QString& Numero);
// The register row of the document as name=value (empty when none).
struct LinhaDanfe {
  QString Recno, Danfe, Autorizacao, NotaFiscal, Xmlx;
  bool existe() const { return !Recno.isEmpty(); }
};

}  // namespace nfce

namespace nfce {

// The tax-burden table file of a state ("TabelaIBPTax<UF>15.1.B.csv"): 13 fields a
// line separated by ";" and optionally quoted; the first line is the header; the
// second line's fields 9 and 10 are the validity start and end.
struct RegistroIBPTax {
  QString Codigo, Ex, Descricao;
  int Tabela = 0;
  double Nacional = 0, Importado = 0, Estadual = 0, Municipal = 0;
};
struct LeitorIBPTax {
  QList<RegistroIBPTax> Registros;
  QString VigenciaInicio, VigenciaFim;  // dd/mm/yyyy
  bool Aberto = false;
  // The state whose table the context loaded into its workstation's table
  // ibptax (upper case; empty until it loads one). Kept apart from the records:
  // opening a file does not change it.
  QString EstadoCarregado;
  // False, with no records, for a file it cannot open or one larger than
  // kLimiteBytes (no state's table comes near it).
  static constexpr qint64 kLimiteBytes = qint64(32) << 20;
  bool Abre(const QString& arquivo);
  // The first record of the code and kind (0 product, 1 service); null when none.
  const RegistroIBPTax* Procura(const QString& codigo, int tabela) const;
};

}  // namespace nfce

#include <functional>
#include <memory>
#include <utility>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"

class TKvNFe;
class TKvNFeDANFCe;
class TNFeConsulta;

namespace nfce {

// One NFC-e issue's working context: its database connections, its own NF-e
// component and DANFE, the settings its preparation read and the values the
// preparation leaves for the generation. Everything an issue changes lives here,
// so two contexts on two threads, each with its own connection, share nothing
// that changes. The program's context (ContextoPrograma) works on the program's
// connections and serves the till and the screens; the free routines of
// UntFuncoesNFCe.h are that context's.
class ContextoNFCe {
public:
  // Rede: the shared database, Local: the workstation's (Rede when null). Both
  // null: the program's connections, as they are at each call.
  explicit ContextoNFCe(TZConnection* Rede = nullptr, TZConnection* Local = nullptr);
  ~ContextoNFCe();
  ContextoNFCe(const ContextoNFCe&) = delete;
  ContextoNFCe& operator=(const ContextoNFCe&) = delete;

  // The connections: the context's own, else the session's of the note being
  // issued (Ger.Venda), else the program's.
  TZConnection* rede() const;
  TZConnection* local() const;
  // The settings of the note being issued: its session's (Ger.Venda), else the
  // program's.
  ConfiguracaoCaixa config() const;
  // "<user>, " + text: the user of the note being issued (its session's).
  QString msgUsuario(const QString& texto) const;
  // The context's NF-e component and its DANFE NFC-e (created on first use).
  TKvNFe& KvNFCe();
  TKvNFeDANFCe& DanfeNFCe();

  // ---- state (see UntFuncoesNFCe.h for each value's meaning) ----
  ConfiguracaoFiscalNFCe ConfigNFCe;
  Preparacao Prep;
  Geracao Ger;
  LeitorIBPTax TabelaIBPTax;

  // ---- the routines, on this context ----
  // The NFC-e of the stored sale: built, signed, sent, repaired and re-sent (at
  // most 4 automatic repairs per call), recorded and printed.
  void GerarNFCe(const QString& Empresa, const QString& Numero, bool Interativo, const VendaNFCe& Venda = {});
  QString NumeraDocumentoNFCe(const QString& Empresa, const QString& Numero, const QString& Modelo,
                              TZConnection* Conexao = nullptr);
  // Gives back the number Nf the sale drew when its note is refused before
  // anything was sent: the counter steps back and the sale and its receivables
  // lose the number, in one posting, while no other note drew after it (else the
  // sale keeps it, to be sent with it). True when given back.
  bool DevolveNumeroNFCe(const QString& Empresa, const QString& Numero, const QString& Nf,
                         TZConnection* Conexao = nullptr);
  void CarregaXmlNFCe(const QString& Xml);
  void PreparaNFCe(const QString& Empresa, const QString& Numero, const VendaNFCe& Venda = {});
  // Both return "" once written, or what the sender is told when the rows, read
  // under lock, hold a cancellation another workstation stored meanwhile (they
  // stay as they are).
  QString GravaNotaDanfe(const QString& Empresa, const QString& Cliente, const QString& Numero);
  // The same for a row sent later (contingency): the row of that company, number
  // and key is rewritten, or a row appended with the machine and environment given.
  QString GravaNotaDanfeContingencia(const QString& Empresa, const QString& Maquina, const QString& Cliente,
                                     const QString& Ambiente, const QString& Numero);
  QString TestaXmlNFCe(const QString& Xml, bool MostraMotivo);
  // The component's note kept in "nfe\Backup" as Danfe + ".xml", where every
  // issued note is kept, whatever road sent it (at once or from contingency).
  void GuardaXmlBackup(const QString& Danfe);
  void RegistraDanfeNFCe(const QString& Empresa, const QString& Numero, const QStringList& Resposta);
  void GravaDanfeBackup(const QString& Arquivo, const QString& Empresa, const QString& Cliente,
                        const QString& NotaFiscal, const QString& Numero, const QString& Maquina);
  void SalvaXmlTemp(const QStringList& Linhas);
  bool VerificaConfiguracaoNFCe(const QString& Empresa, const QString& Numero, bool Mostra, QString* Achados = nullptr);
  void AjustaFiscalItensVenda(const QString& Empresa, const QString& Numero);
  void PreencheSitTribItens(const QString& Empresa, const QString& Numero);
  bool ConsultaStatusServico();
  bool VerificaDisponibilidadeSefaz(const QString& Pergunta);
  void LeConfigFiscalNFCe(const QString& Empresa);
  void GravaConfigFiscalNFCe(const QString& RecnoEmpresa, const QString& Coluna, const QString& Valor);
  bool VerificaSchemas(bool Forca, QString* Aviso = nullptr);
  void AtualizaArquivoIBPTax(const QString& Estado);
  void ImportaTabelaIBPTax(const QString& Estado);
  // PrefixoErro heads the message of a failed query (the screen's button shows
  // the error alone). False when the authority gave no answer: no certificate
  // (said as such, before any call), no row, no note or a failed call.
  bool ConsultaChaveNFCe(bool Interativo, const QString& Versao, const QString& Empresa, const QString& Numero,
                         const QString& PrefixoErro = QStringLiteral("(NFCeGerarNovo) "));
  // The company's certificate (its fiscal settings row, by the company's recno)
  // set into the component.
  void CarregaCertificado(const QString& RecnoEmpresa);

  // The log of this context's messages (operation, detail). None: the program's
  // log. A context off the main thread sets one that hands the lines over.
  std::function<void(const QString& Operacao, const QString& Detalhe)> Log;
  // A context with a connection of its own ("proprio") may run off the main
  // thread: it shows no window at all, its messages and questions go to its log
  // (a question answers "NAO") and its progress is not shown. The program's
  // context shows them as always.
  bool proprio() const { return rede_ != nullptr; }
  void GravaLog(const QString& Operacao, const QString& Detalhe);
  template <typename... A>
  QString MostraMensagem(const QString& Texto, A&&... Resto) {
    if (proprio()) {
      GravaLog(QStringLiteral("NFCe"), Texto);
      return QStringLiteral("NAO");
    }
    return ::MostraMensagem(Texto, std::forward<A>(Resto)...);
  }
  template <typename... A>
  void MostraAlerta(const QString& Texto, A&&... Resto) {
    if (!proprio()) ::MostraAlerta(Texto, std::forward<A>(Resto)...);
  }
  void MostraProgresso(const QString& Titulo, const QString& Comando, const QString& Texto, int Passo, int Maximo) {
    if (!proprio()) ::MostraProgresso(Titulo, Comando, Texto, Passo, Maximo);
  }
  void avisa(const QString& texto, const QString& titulo = QStringLiteral("Atenção")) {
    MostraMensagem(texto, titulo, QStringLiteral("OK"), 0, clBlack, 0, 0);
  }
  QString pergunta(const QString& texto, const QString& titulo, int contagem = 0, int topo = 0) {
    if (proprio()) {
      GravaLog(QStringLiteral("NFCe"), texto);
      return QStringLiteral("NAO");
    }
    return nfce::pergunta(texto, titulo, contagem, topo);
  }
  void fechaProgresso() { MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0); }
  // A message that ends the build: the progress closed and the message shown.
  void fim(const QString& texto, const QString& titulo = QStringLiteral("Atenção")) {
    fechaProgresso();
    avisa(texto, titulo);
  }

  // ---- helpers of the routines ----
  // Inside the caller's posting: whether the register rows of the document's
  // NFC-e, read under lock, hold a cancellation (stored by another workstation
  // while this one waited for the authority) that a write of state Estado would
  // undo. Such rows are left as they are.
  bool canceladaNoRegistro(const QString& Empresa, const QString& Numero, const QString& Estado);
  // The same reading in a posting of its own, just before the DANFE is printed:
  // a note cancelled at another workstation while the authority answered here
  // gets no receipt.
  bool canceladaAntesDaImpressao(const QString& Empresa, const QString& Numero, const QString& Estado);
  // What the sender is told then (without the user's name).
  static QString textoCanceladaNoRegistro(const QString& Numero, const QString& Estado);
  QString valor(const QString& sql);
  QStringList linha(const QString& sql);
  QList<QStringList> linhas(const QString& sql);
  // Runs a statement on the shared database; raises when it fails.
  void executa(const QString& sql);
  // Runs a statement whose ":xml" parameter is bound to the text (the note's XML).
  void executaComXml(const QString& sql, const QString& xml);
  // The state whose tax-burden table the workstation's table ibptax holds for
  // this context: the one it loaded, else the program's record as the note's
  // session carries it (the state the start-up found loaded, EstadoIbptax).
  QString estadoIbptax() const;
  // Unattended: no dialogs (the note issued automatically, not interactive, or
  // payment-terminal mode).
  bool semDialogos() const;
  // The note the component holds (the first), or null.
  NotaFiscal* notaAtual();
  LinhaDanfe linhaDanfe(const QString& empresa, const QString& numero);
  // The temporary reply file.
  QString arquivoXmlTemp() const;
  // The server's current date-time as "dd/mm/yyyy hh:nn:ss", asked on this
  // context's connection and expressed in the issuer's zone (fusoEmissor).
  QString agoraServidor();
  // The zone setting of the fiscal date-times: the one the workstation's INI file
  // names ([Geral] FusoHorario), else the issuer's state's. Raises EKvErro for a name
  // that is no zone.
  TTimeZoneConf fusoConfigurado() const;
  // The issuer's zone: the configured one, or that of the state of the company
  // prepared (the document's company when none was prepared yet).
  QTimeZone fusoEmissor();
  // The same as SQL (quoted).
  QString agoraSql();
  // The work folder of the XML files, under the program folder ("nfe\autotemp"
  // when unattended, else "nfe"; a context of its own works in a sub-folder of
  // "nfe\autotemp" of its own).
  QString pastaTrabalho() const;
  QString textoAmbiente() const;
  // Fill the note model from the stored document; false when a check stopped it
  // (the message shown). TrocoVenda: the change the till gave (0: the payments
  // beyond the note's value).
  bool preencheNota(double TrocoVenda = 0);
  // Writes the ICMS of the authorised note back to the document.
  void gravaIcmsDocumento();
  // The IBGE code of a city of a state ("" when not found).
  QString CodigoMunicipio(const QString& Uf, const QString& Cidade);
  // The customer of the document.
  QString clienteDocumento(const QString& empresa, const QString& numero, const QString& tabela);

private:
  TZConnection* rede_;
  TZConnection* local_;
  QString subpasta_;  // own work sub-folder ("" for the program's context)
  // The DANFE outlives the component that points at it.
  std::unique_ptr<TKvNFeDANFCe> danfe_;
  std::unique_ptr<TKvNFe> nfe_;

  // A company whose NFC-e environment is empty: the environment it issues in is
  // stored and the shop told (logged when no one waits), once.
  void avisaAmbienteVazio(const QString& Empresa);
  // Of the generation.
  void progresso(const QString& texto);
  void imprime(bool duasVias);
  QStringList respostaResultado();
  QStringList respostaConsulta();
  bool consulta(QString* erro);
  void copiaProtocolo();
  bool registraResultado(const QString& estado);
  // The register row of RegistraDanfeNFCe written (inside its posting).
  void registraLinhaDanfe(const QString& Empresa, const QString& Numero, const QString& estado, const QString& chave,
                          const QString& nota, const QString& xml);
  // Sends the note; an item the authority rejected for its NCM or CFOP is
  // repaired and the note generated again while Reparos is below 4.
  void enviaNota(int Reparos);
  void geraNFCe(const QString& Empresa, const QString& Numero, bool Interativo, const VendaNFCe& Venda, int Reparos);
  void entraContingencia();
  // Of the preparation.
  void preencheDestinatario(const QStringList& c, const QStringList& nomes, bool fornecedor);

  friend ContextoNFCe& ContextoPrograma();
};

// The program's context: the program's connections, component and DANFE.
ContextoNFCe& ContextoPrograma();

// Marks, while it lives, a note being issued in a context on the program's
// connections (the till's generation, a screen's build): EmissaoNFCeEmAndamento().
class MarcaEmissao {
public:
  explicit MarcaEmissao(const ContextoNFCe& Contexto);
  ~MarcaEmissao();
  MarcaEmissao(const MarcaEmissao&) = delete;
  MarcaEmissao& operator=(const MarcaEmissao&) = delete;

private:
  bool ativa_;
};

}  // namespace nfce
