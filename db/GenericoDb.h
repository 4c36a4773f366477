#pragma once
// The schema data module: one create-or-upgrade routine per table of the system.
//
// Every table of the shop's databases is declared here, in code: a routine named
// Cria followed by the table's name lists the table's columns (DefineCampo), makes
// or upgrades the table (CriaArquivoSql), makes its indexes (IndexaSql) and then
// runs the table's own work: seed rows for an empty table, data fixes, upgrade
// steps of older databases (db/CriadorTabelas.h). Running a routine against an
// empty database creates its table; against an older one it adds what is missing;
// running it again changes nothing.
//
// Databases: network tables are created through the connection given to the
// routine (Rede when none); the routines of the workstation's own database (CriaLoc
// ...) and of its temporary database (CriaTmp ...) always work on those. Tables
// that one workstation uses alone carry its number in their name (NomeTabelaMaquina);
// most of the temporary ones are dropped and created empty at every run.
//
// The start-up maintenance runs the routines database by database; screens run
// single routines before they use a table. Every routine may run at any time, any
// number of times; none reports anything itself (the table creator shows what it
// cannot do, data fixes write their failures to the activity log).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/KvBancoQuery.h"

class QObject;
class TField;
class TZConnection;
class TKvDb;
class VezTravaRede;

// One line of an option catalogue (network or workstation options, user rights):
// "[module]<group>(description)|detail!{key}/default\ &mobile".
struct OpcaoCatalogo {
  QString Nome;         // the key, between the first "{" and "}"
  QString Principal;    // the module, between the first "[" and "]"
  QString Secundario;   // the group, between "<" and ">"
  QString Terciario;    // the description, between "(" and ")"
  QString Quaternario;  // the detail, between "|" and "!"
  QString Mobile;       // up to 50 characters after "&"
  QString Status;       // "T" or "F"
};
// Splits a catalogue line. The status of a catalogue line is its default, the
// text between the "/" and the "\" that follow the key; that of a line of the
// older settings text is "T" when the line holds "[T]", else "F".
OpcaoCatalogo SeparaLinhaOpcao(const QString& Linha, bool DoCatalogo);

class TGenericoDb {
public:
  // The first module created becomes the program's (GenericoDb); it leaves that
  // place when destroyed.
  TGenericoDb();
  ~TGenericoDb();
  TGenericoDb(const TGenericoDb&) = delete;
  TGenericoDb& operator=(const TGenericoDb&) = delete;

  // The customer every new database starts with; the default row of a new
  // workstation names it as the till's sample customer.
  static inline const QString ClienteExemplo = QStringLiteral("Tarcelo");
  // Gives that customer, while it has none, the database's first company.
  static void EmpresaDoClienteExemplo(TZConnection* BancoRede);
  // The sample seller and waiter every new database starts with, and the contact
  // address they are seeded with. A row that still holds a sample name and that
  // address is no seller the shop registered: it earns no commission.
  static inline const QString VendedorExemplo = QStringLiteral("Dunvo");
  static inline const QString GarcomExemplo = QStringLiteral("Dunvo Garçom");
  static inline const QString EmailVendedorExemplo = QStringLiteral("contato@exemplo.com.br");
  // The SQL condition, on the vendedor row of the alias given, that the row is
  // one of these samples as seeded.
  static QString CondicaoVendedorExemplo(const QString& Alias);

  // Services of the start-up maintenance and of the shared routines that some
  // table checks call. They live above this module; the unit that holds them
  // installs them here. A service that is not installed is skipped.
  // Reconciles cfblob with the catalogue; Vez, inside the structuring of the shop
  // database, is the structuring's turn (kept alive while the reconciliation waits
  // for its own lock), null elsewhere.
  std::function<void(bool Forca, VezTravaRede* Vez)> MontaConfiguracaoGlobal;
  // The network option catalogue an empty cfblob is filled from (and the start-up's
  // settings reconciliation reads), as the program holds it when it is asked.
  std::function<QStringList()> CatalogoOpcoesRede;
  // The workstation option catalogue a new settings table of this workstation is
  // filled from (the start-up's and the local structuring's), asked when it is made.
  std::function<QStringList()> CatalogoOpcoesEstacao;
  // The number of the workstation the program runs as, asked when a routine list
  // makes maq. The program installs these with its other services.
  std::function<QString()> NumeroDaEstacao;
  std::function<void()> AtualizaCidades;                    // cities of the customers into cidade
  std::function<void()> AtualizaMesas;                      // restaurant tables from the open sales (cloud mode)
  std::function<void(const QString& Empresa)> CriaProdutosServico;  // restaurant fee products of a company
  // Fetches a seed script of the update server ("/public/util/x.txt") into the
  // program folder under the name given, kept only when it is released as code;
  // true when the file is there afterwards.
  std::function<bool(const QString& Caminho, const QString& Arquivo)> BaixaArquivoFaltante;
  // Whether the seed script read (Conteudo, named Arquivo) may be run: the SHA-256
  // of these bytes on the update server's released list; the user is told
  // otherwise. Not installed: no seed script runs.
  std::function<bool(const QByteArray& Conteudo, const QString& Arquivo)> LiberaScriptSemente;

  // The picture packs and report templates of the update server (start-up
  // checks, when the Internet can be reached).
  std::function<void()> InstalaImagens;
  std::function<void()> BaixaModelosRelatorio;

  // The fiscal check of products and documents (the NFC-e routines) and the CEST
  // repair of the products (the stock routines), run by the start-up maintenance.
  std::function<void()> ValidaEmissaoFiscal;
  std::function<void()> PreencheCest;

  // Writes the splash caption while the start-up checks run (the program's splash).
  std::function<void(const QString& Legenda)> LegendaAbertura;

  // Start-up checks of the module (the create handler; db/GenericoDb_Partida.cpp):
  // creates the shop database and its temporary companion when missing, names and
  // makes the monthly log table, settles the workstation number and its settings
  // tables, makes configversao on a new database, logs "Iniciando Sistemas" and
  // drops leftover scratch tables. Db is the connection module they run on (the
  // settings reconciliation it installs runs there too, from the catalogue
  // CatalogoOpcoesRede gives when it runs; the workstation's settings tables are
  // filled from CatalogoOpcoesEstacao's).
  void DataModuleCreate(TKvDb& Db);
  // Seeds table tributo with the 26 ICMS situations when it is empty.
  void PopularTributo();
  // Moves a user's rights from the older text column into rows of vensenblob on
  // the shared connection Rede; returns the column's lines, as read.
  QStringList TransfereDireitoAntigo(TZConnection* Rede, const QString& IdVendedor);
  // Handlers the screens attach: MoviTotScroll to the scroll events of MoviTot
  // (reopens Moviment with the rows of the current description); the set-text
  // handlers of company fields that must not be typed (AjusteEmpresaSetText), of
  // fields kept in upper case (Maiusculas) and of read-only fields (ReadOnly).
  void MoviTotScroll(TDataSet* DataSet);
  void AjusteEmpresaSetText(TField* Sender, const QString& Text);
  void Maiusculas(TField* Sender, const QString& Text);
  void ReadOnly(TField* Sender, const QString& Text);

  // Datasets of the module. The last group are scratch queries shared
  // program-wide: a caller sets the connection and statement, opens, reads and
  // closes one; nothing stays in them between uses.
  TZQuery Vendedor, ConfigSenha, MoviTot, Moviment, HstRecPag, DetalheFree, ArqRedeFree;
  TZQuery QueryRede, QueryBusca, QueryTmp, QuerySqlRede, QueryLocal, VendaFree, ClienteFree, ArqFree, EstoqueFree,
      FormaFree, RecPagFree, SerieFree, ConfigFree, TmpFree, VendedorFree, OrvantaFree, PocketOf, PocketFree;

  // The routines, by database, in a fixed order that keeps a table before the
  // routines that read or seed from it.
  enum BancoTabela { BancoRede, BancoLocal, BancoTmp };
  enum MarcaRotina {
    PorMaquina = 1,     // the table's name ends in the workstation number
    ForaDaPartida = 2,  // defined, but not part of the start-up structuring
  };
  struct RotinaTabela {
    const char* Nome;    // "CriaEstoque"
    const char* Tabela;  // "estoque"; the prefix of a per-workstation table
    BancoTabela Banco;
    int Marcas;
    void (*Executa)(TGenericoDb& Modulo, TZConnection* Conexao);
  };
  static const std::vector<RotinaTabela>& RotinasTabelas();

  // Table routines. Sender is not used; Conexao is the network connection to work
  // on (Rede when none) and is ignored by the routines of the workstation's own
  // and temporary databases.
  // Companies of the group, counters, workstation registry, sessions, serial numbers and the production registers.
  void CriaEmpresa(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaContador(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaContadorCodigo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTravaRede(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMaquinaRede(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaUsuario(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaUsuTmp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSerie(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSerieCp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSerieVn(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  // A serial table (seriecp, serievn) by document and product: a lowered
  // line's locked count of its serials holds only their rows.
  void IndexaSeriaisDoItem(const QString& Tabela, TZConnection* Conexao = nullptr);
  void CriaImpressaoTipo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDolar(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaOperador(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMaquina(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Network-wide settings: the general row, the option tree, fiscal and SPED settings and the settings of each trade
  // module.
  void CriaCfBlob(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConfigGeral(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  // CriaEmpresa, CriaConfigGeral and CriaCfBlob as the structuring of the shop
  // database runs them: they may reconcile the option tree, and Vez, the
  // structuring's turn, is handed to it.
  void CriaEmpresaNaVez(TZConnection* Conexao, VezTravaRede* Vez);
  void CriaConfigGeralNaVez(TZConnection* Conexao, VezTravaRede* Vez);
  void CriaCfBlobNaVez(TZConnection* Conexao, VezTravaRede* Vez);
  void CriaConfigFiscal(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConfigSped(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConfigCalimo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConfigVeltrane(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConfigGourmet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConfigSardeno(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConfigProducao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConfigOficina(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConfigTablet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConfigPet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConfigSindicato(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConfigPelimar(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Products and what hangs on them: units, references, prices, promotions, kits, batches, grids, classification lists
  // and suppliers.
  void CriaEstoque(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  // The products by description and company: the till's product list goes
  // through it while the description typed is searched by its beginning.
  void IndexaEstoqueDescricao(TZConnection* Conexao = nullptr);
  void CriaUnidade(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEstoqueUnidade(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  // The related units by barcode alone: the barcode checks read (and lock) only
  // the rows of that barcode, whatever their company.
  void IndexaEstoqueUnidadeBarras(TZConnection* Conexao = nullptr);
  void CriaEstoqueReferencia(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEstoquePreco(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPromocoes(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaKit(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaValidade(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaGradeDesc1(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaGradeDesc2(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaGrade(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaGrupo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSubGrupo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaGruSub(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaExtra1(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaExtra2(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaExtra3(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMargem(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPreco(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaFornec(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaFornecContato(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaFornecAvaliacao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Movement documents: sales and the other stock documents, their items and history, service orders and quotations.
  void CriaVenda(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMoviHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaVendaDet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDetHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaGradeMovimento(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  // The grid movements by cell: a cell's delete reads (and locks) only its own
  // movements.
  void IndexaGradeMovimentoCelula(TZConnection* Conexao = nullptr);
  // The history's and the service orders' items by product: the average
  // cost's locked reads of a product's movements hold only its rows.
  void IndexaItensPorProduto(TZConnection* Conexao = nullptr);
  void CriaItTrans(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTransfere(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMotivoCancela(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaOs(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaOsHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaOsDet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaOsDetHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTipoSer(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Till movements, payment forms, envelopes, terminal sales, partial payments and two stock-area tables.
  void CriaCaixa(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  // The till movements by company, day and operator: the withdrawal's locked
  // reading of an operator's till holds only that operator's rows of the day,
  // so the other tills' sales do not wait for it.
  void IndexaCaixaOperadorDia(TZConnection* Conexao = nullptr);
  void CriaCaixaHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEnvelope(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaFormaPag(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPagParcial(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void Criapyvenda(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPydetalhe(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPyRecpag(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSaldoHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCotacao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Customers and the relationship with them.
  void CriaCliente(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTipoCli(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaIndica(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaAtividad(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCliapoio(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaContat(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaAmigos(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCliPot(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCliPotContato(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCliStdBy(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCliMkt(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCliCont(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaClienteFidelidade(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPosVenda(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPosVendaHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPesquisaPer(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPesquisaPerDet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPesquisa(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMalaCli(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMalaCliDet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Users, sellers, their rights, the organisation around them and the resellers.
  void CriaVendedor(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaVenSenBlob(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSenhaPerfil(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPerfilGrupo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSetor(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDepartamento(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaFuncao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaVendedorGrupoSalario(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaVendedorCom(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaVendedorAtividade(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEscVendedor(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRevenda(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRevSenBlob(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRevendaContato(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRevendaPot(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCodPass(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Electronic fiscal documents and the tables of the purchase import.
  void CriaDanfe(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDanfecc(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEnderecoDanfe(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDanfeManifesto(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDanfeCFe(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDanfeMdfe(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDanfeCTe(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLacres(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaAutorizaDownload(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaNfeNfc(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaFarmaciaPopular(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTabelaRelacaoXmlentrada(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCodOrigFornec(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Fuel station: tanks, pumps, closings, the fuel book and the pump movements.
  void CriaTanque(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaBomba(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEncerra(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEncerraTanque(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMovTanque(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaAfere(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLmc(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLmcEstoqueAbertura(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLmcNfEntrada(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLmcVolumeVendido(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMoviment(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMovDet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Carriers, vehicles and the groups of the transport and cargo documents.
  void CriaTranspor(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaVeiculos(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaVeiculoFiscal(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRelacaoReboque(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCondutores(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaUfPercurso(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void Crialocalcargadescarga(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaNfeConhecimento(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaNotaReferencia(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaUnidadeTransporteCarga(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDetalheCarga(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaOrdemColeta(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaValePedagio(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSeguro(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaObsFisco(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaObsContribuinte(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Dental and clinic trades: professionals, plans, agenda, records and the odontogram vocabularies.
  void CriaDentista(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConvenio(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConvenioUs(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDescConvenio(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProcede(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEspDente(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaOrgaoDt(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaAnomalia(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPeriodonto(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPeriapical(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaOutros(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRelDente(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSegunda(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTerca(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaQuarta(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaQuinta(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSexta(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSabado(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDomingo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaAgnHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEspera(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRadiog(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRadiogDT(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaFotoRad(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRadiogHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRadiogDTHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaFotoRadHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMotivo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Pet shop and veterinary clinic.
  void CriaPetAnimal(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetPeso(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetOcorrencia(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetConsulta(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetReceitaDet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetVacina(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetDoseVacina(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetLaboratorio(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetMedicamento(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetHemograma(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetUrina(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetFezes(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetSangue(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetCoracao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetMontado(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetExaAnimal(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetFotoExame(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetEspecie(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetPelagem(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetRaca(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetHabitacao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetExame(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetPatologia(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPetSituacao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Workers' union: workers, sites, contributions, services and administration.
  void CriaTrabalhador(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoEmprego(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoDependente(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaParentesco(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCargoCipa(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoObra(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoMensalidade(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoTipoContribuicao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoOrgao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoLicitacao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoTriagem(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoHomologacao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoCalculo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoJuridico(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoProcesso(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoBeneficio(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoCipa(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoDsst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoDsstPrg(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoBase(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoDocumento(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoComunicacao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoDespesa(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoViagem(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSindicatoOutros(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaAta(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaAtaParticipante(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Organizer: tickets, activities, procedures, projects and the client-edition contracts.
  void CriaAtendCli(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  // The open tickets by customer: the rejected e-mail's ticket looks for its
  // recipient's under lock, holding only that recipient's rows.
  void IndexaAtendCliCliente(TZConnection* Conexao = nullptr);
  void CriaConcluid(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaAndamAT(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaAndamHS(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaAtendcliAnexo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConcluidAnexo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaOrvantaClassificacao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPriori(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSituacao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaAssunto(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaIcAtividade(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaIcExecutado(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRotina(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaVendedorRotina(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProcedimento(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProjeto(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProjetoEtapa(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProjetoEtapaAnexo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProjetoEtapaInfo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProjetoEtapaDebug(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProjetoEtapaScript(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProjetoOcorrencia(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProjetoTabTipo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProjetoTabOrigem(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPelStatus(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPelTipo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPelContrato(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPelAtividade(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Restaurant, kitchen and tablet orders.
  void CriaMesas(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCozinha(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTermPreConta(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaObsCoz(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaImgFastFood(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaImgGrupoFastFood(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaGrSolRel(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaGrSolRelImg(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaGrSolMovTablet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLogTablet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Production orders, their items, steps, raw materials and archive.
  void CriaProducao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProdutos(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProcesso(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMatPrima(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProdHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProdtHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProcHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMatPHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaKitProcesso(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaKitPrima(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProdAtiv(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProdComplexidade(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDestino(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Time clock, optician, assets, prices by time of day, prescriptions and web-shop categories.
  void CriaPonto(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPontoOco(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaFeriado(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaOtica(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaClinica(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTipoOculos(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaBens(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaBensDet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaGrupoBens(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSubGrupoBens(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEqpt(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPrecoHora(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTemeriReceita(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCategoria_lojakelvor(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCategoria_estoque_lojakelvor(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Small lookup lists of the registers, visible companies and the delivery control.
  void CriaTitulo01(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTitulo02(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTitulo03(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTitulo04(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTitulo05(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTitulo06(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTitulo07(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTitulo08(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTitulo09(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTitulo10(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTitulo11(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTitulo12(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaVisiEmp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaIdioma(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaProfissao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaInstrucao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaReligiao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaOrgaoExpedidor(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDocumentoIdentificacao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRelOc(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEtOcorrencia(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEtEntrega(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEtMontagem(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  // etmontagem by the sale line it assembles: an item's deletion looks for its
  // assembly under lock, holding only that line's rows.
  void IndexaEtMontagemItem(TZConnection* Conexao = nullptr);
  void CriaEtManutencao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEtFabrica(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Support, implantation, web and cloud desk tables.
  void CriaHomeTecnicoResultado(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaHomeAtendimentoResultado(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRandomico(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCalimoPerfil(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCursos(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTipoCurso(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMaster(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaModulos(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaVersao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTreinamento(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaVideoAula(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaWebHospedagem(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaWebTipo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDskHalStatus(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDskHalTipo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPerfilBase(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPerfilBancoNome(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPerfilBancoStr(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Tables of the workstation-local database.
  void CriaLocMaqItBalcao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLocMaqCfBalcao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLocMaqItPet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLocMaqPetServico(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTefTemp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLocMaqDadosNF(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMaqImpDup(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLocConfigDp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLocImpCarne(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLocConfigCarne(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLocMaqAjuste(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLocMaqAjustePreco(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  // maq, on this workstation's own database, holding the workstation number
  // Numero once (nothing written for an empty one).
  void CriaMaqDaEstacao(const QString& Numero);
  // The same from the routine lists, with the number NumeroDaEstacao gives then.
  void CriaMaq(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLocEmpresaFtp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLocIcTarefa(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Work tables of the temporary database, most of them one per workstation.
  void CriaTmpPagarTmp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpRecPag(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpArqDistr(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpParcela(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpBoleto(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpMarca(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpSaldo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpExtrat(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpGrafExtrate(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpFluxo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpDre(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpCustos(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpTotPri(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpMaster(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpGrafico(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpAnalitic(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpTotAnali(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpSangria(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpFPagar(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpReceTmp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpSangriaOf(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpFimDia(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpMoviment(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpMoviTot(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpTotMes(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpGiro(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpVenda(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpVendaDet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpDetalhe(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpCodBarra(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpEtiqueta(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpSerialTmp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpKitTmp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpVidro(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpProdTmp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpMatPrimaTmp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpPizza(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpPizzaTerm(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpEmpresaV(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMaqVenTp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpSysFun(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpTree(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpVelocidade(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpRelMkt(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpTotalMkt(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpImpTab(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpGeral(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpTabelaSalario(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpTexto(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpDiaSemana(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpIcExecutando(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpResumoRevenda(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpAgendaTmp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpRadioTmp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpSint61(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpSint61R(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpSintegra(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpLmpCompra(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpLmpVenda(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpLmc(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpTabletPizza(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTmpSolicitacaoTablet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Payables and receivables, accounts, banks, result centres and collection.
  void CriaRecPag(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  // The two indexes the income statement reads recpag through: the open items by
  // type and due date, the settled ones by type and payment date, each holding
  // every column the statement reads.
  void IndexaRecPagDre(TZConnection* Conexao = nullptr);
  // The entries by their group code (an apportionment's, a distribution's, a
  // transfer pair's): the locked reads and deletes of one group hold only its
  // rows, so the other tills' receivables do not wait for them.
  void IndexaRecPagGrupo(TZConnection* Conexao = nullptr);
  void CriaHstConta(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRecPagEco(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConta(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDocConta(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaBanco(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCcustop(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCcustos(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPriSec(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRateio(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaBordero(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaHstCobra(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Addresses: postal codes, neighbourhoods, street types, cities, states and countries.
  void CriaCep(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaBairro(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLogradouro(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCidade(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEstado(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPais(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Collection contacts, agenda, e-mail, SMS, messenger, integrity problems and tips.
  void CriaTabOco(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTabOcor(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaOcorreu(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaOcorreuHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaAgenda(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLigacao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCorreio(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEmail(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaEmailPergunta(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPtEmailEnviar(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTorpedo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTabTorpedo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConversa(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaConversaHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLembrete(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaLembreteHst(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMaqQuastroAlerta(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSysTip(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSysMsg(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSysInt(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaDicas(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaBiblia(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTempo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Tax codes, the tax-burden table and the tax book tables.
  void CriaTributo(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaNatureza(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaNatMovi(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaImpostoFormula(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTabCest(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaGeneroItem(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPisServico(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPisAnp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPisRetencao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaPisCredito(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTribpiscofins(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTribipi(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaIpi(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSpedF100(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSpedF120(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSpedF130(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSpedF600(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSpedF700(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSpedF800(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSped1(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSpedE520_E530(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSped1200_1210(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRegistroE250(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaRegistroE116(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void Criak280(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void Criak280Detalhe(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSint60A(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaIntervencao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // Till counts, counter sales in transit, recruitment and other registers.
  void CriaApurado(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaApuradoDet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaApuradoMae(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaApuradoMaeDet(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTransito(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaTipoImp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaSelecao(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCivil(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaCiente(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaMigraTxt(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);
  void CriaNFImp(QObject* Sender = nullptr, TZConnection* Conexao = nullptr);

  // The tax-burden table of this workstation ("ibptax" + Sufixo, local database):
  // made empty when it is missing or lacks its code column.
  void CriaIbptax(const QString& Sufixo = QString());

private:
  void PreparaConjuntos();  // statements and fields of the datasets
  bool RepetindoCliente_ = false;
};

// The program's schema module (null before it is created).
extern TGenericoDb* GenericoDb;

// Warns the user the shared connection Rede works for when the sale price gives
// the product (Codigo of Empresa) a margin below the margin of its group.
void VerificaMargemGrupo(TZConnection* Rede, const QString& Codigo, const QString& Empresa, double Preco);
