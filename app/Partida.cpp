#include "app/Partida.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

#include "app/FrMenuBotoesRegras.h"
#include "app/FrMenuEcommerce.h"
#include "app/FrMenuEstoque.h"
#include "app/FrMenuModulos.h"
#include "app/FrameTransparent.h"
#include "app/FrmVariaveisAtivacao.h"
#include "app/FrmVariaveisImagens.h"
#include "app/GrLiberarSenha.h"
#include "app/KvEmpresa.h"
#include "app/ListagemAjusteEstoque.h"
#include "app/ListagemTabelas.h"
#include "app/Menu.h"
#include "app/ServicosPartida.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/KvIcones.h"
#include "common/KvTimer.h"
#include "common/gui/KvTransfer.h"
#include "common/core/LegendaCampos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/DisPlay.h"
#include "common/gui/KvAlerta.h"
#include "common/gui/KvProgresso.h"
#include "common/gui/Mkt.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/ManutencaoInicial.h"
#include "platform/KvBancoCampo.h"
#include "common/SessaoPrograma.h"
#include "db/gui/KvMySql.h"
#include "common/gui/F3Sql.h"
#include "app/CadastroVendedor.h"
#include "customers/gui/CadCliente.h"
#include "customers/gui/CadFornecedor.h"
#include "customers/gui/CadastrosPorTabela.h"
#include "app/core/FrmVariaveis_Usuario.h"
#include "customers/gui/MkAgenda.h"
#include "customers/gui/MktCliPot.h"
#include "reports/gui/CodBarra.h"
#include "reports/gui/EstEntregaImpMontagem.h"
#include "reports/gui/PrGen01.h"
#include "reports/gui/PrGen02.h"
#include "reports/gui/PreImpNw.h"
#include "reports/gui/EstImpressao.h"
#include "fiscal/gui/CertificadoDigital.h"
#include "app/TabEmp.h"
#include "fiscal/gui/NFCe.h"
#include "fiscal/gui/NFSe.h"
#include "fiscal/gui/Nfe.h"
#include "fiscal/nfce/NFCeContingencia.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeReenvio.h"
#include "fiscal/nfce/RepositorioCertificados.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/sat/SatProntidao.h"
#include "fiscal/sat/gui/SatCFe.h"
#include "organizer/InternetEnviarEmail.h"
#include "organizer/gui/GrEmailEnviar.h"
#include "organizer/gui/ClDentista.h"
#include "organizer/gui/GrTorpedo.h"
#include "organizer/gui/KvPonto.h"
#include "organizer/gui/RelImportarFarmacia.h"
#include "pos/gui/CxGeralVidracaria.h"
#include "organizer/gui/OvGestaoAtividade.h"
#include "organizer/gui/OvMenuOrvanta.h"
#include "maintenance/gui/Autor.h"
#include "maintenance/gui/Filme.h"
#include "platform/KvAbort.h"
#include "platform/KvImpressoras.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "pos/CxCaixaPagamento.h"
#include "pos/CxCaixaRegras.h"
#include "pos/CxGeralPagamentoRegras.h"
#include "tef/gui/FrmTefNaoFiscal.h"
#include "fiscal/nfce/CxGeralNotaFiscalRegras.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovImprime.h"
#include "pos/gui/PagarMovimento.h"
#include "stock/gui/EstMovFiltro.h"
#include "stock/gui/EstMovPagamento.h"
#include "stock/gui/EstMovOperacoes.h"
#include "stock/gui/EstMovConversao.h"
#include "stock/gui/EstMovFiscal.h"
#include "stock/gui/EstEntrega.h"
#include "stock/gui/EstMovLaterais.h"
#include "stock/gui/EstMovRegistros.h"
#include "stock/gui/GrUnirVenda.h"
#include "stock/gui/EstTransferencia.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "stock/gui/EstoqueAjuste.h"
#include "stock/gui/EstoqueAjustePreco.h"
#include "pos/CxGeralPagamentoRegras.h"
#include "pos/CxGeralUtilitarioRegras.h"
#include "pos/UntFuncoesCaixa.h"
#include "pos/UntFuncoesPoynt.h"
#include "pos/gui/CxBalcao.h"
#include "pos/gui/CxBusca.h"
#include "pos/gui/CxCaixa.h"
#include "pos/gui/CxCaixaImpTelas.h"
#include "pos/gui/CxExpedicao.h"
#include "pos/gui/CxGeralNotaPaulista.h"
#include "pos/gui/CxGeralRelatorioCaixa.h"
#include "pos/gui/CxMercado.h"
#include "pos/gui/GrInfo.h"
#include "pos/gui/KvEscPreco.h"
#include "products/gui/EstCad.h"
#include "products/gui/EstUnidadeRelacionada.h"
#include "products/gui/GradeLancamento.h"
#include "products/gui/GrValidade.h"
#include "products/gui/GrPromocoes.h"
#include "reports/gui/PreImpFast.h"
#include "stock/UntFuncoesEstoque.h"
#include "tables/gui/Tabelas.h"
#include "tables/gui/UntFuncoesTabelas.h"

namespace {

QPointer<TMarketing>& abertura() {
  static QPointer<TMarketing> a;
  return a;
}

}  // namespace

TMarketing* Abertura() { return abertura().data(); }

void LegendaAbertura(const QString& Legenda) {
  if (TMarketing* a = Abertura()) a->SetCaption(Legenda);
}

void AvancaAbertura(bool Mensagens) {
  TMarketing* a = Abertura();
  if (!a) return;
  a->Andamento->AddProgress(1);
  if (Mensagens) Application->ProcessMessages();
}

void FechaAbertura() {
  TMarketing* a = Abertura();
  if (!a) return;
  try {
    a->Hide();
    a->Free();
  } catch (...) {
  }
  abertura() = nullptr;
}

namespace {
// The main form: a register opened from its menu minimises it and brings it back
// when it closes.
TForm* formPrincipal() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<TMenuPrincipal*>(w)) return m;
  return nullptr;
}
}  // namespace

void AbreCaixaDoMenu() {
  if (!Variaveis) return;
  // A till posts under its workstation number and company: both must be set.
  ExigeNumeroCaixaDoPrograma();
  ExigeEmpresaPadraoDoPrograma();
  auto* principal = qobject_cast<TMenuPrincipal*>(formPrincipal());
  if (!principal) return;  // the till opens from the main form's menu only
  const QString modulo = ModuloEmExecucao().toUpper();
  if (modulo == u"KELVOR CAIXA" || modulo == u"KELVOR HALVANI CAIXA")
    DefineSistemaEmExecucao(QStringLiteral("Frente de Caixa"));
  Variaveis->TipoNegocio = TipoCaixaDaMaquina();
  principal->SetWindowState(wsMinimized);
  QPointer<TMenuPrincipal> menu(principal);
  switch (TelaDoCaixa(Variaveis->TipoNegocio)) {
    case CaixaDoMenu::Balcao:
      AbreCaixaLoja(principal->LoginCaixa());
      break;
    case CaixaDoMenu::Mercado:
      AbreCaixaMercado(principal->LoginCaixa());
      break;
    case CaixaDoMenu::Nenhuma:
      return;
  }
  // The till closed: the main form comes back maximised, where the user goes on.
  if (menu) menu->SetWindowState(wsMaximized);
}

void InstalaTelasDoPrograma() {
  // A grid's title, or a refusal, never shows a bare column name.
  kv::DefineLegendaPadraoCampo(LegendaLegivelCampo);
  InstalaTelasDeMensagem();
  InstalaTelaDeProgresso();
  InstalaConfiguracaoMySql();
  kv::rel::InstalaSaidaRelatorio();
  InstalaJanelaRelatorioFast();
  InstalaImpressaoRecibos();
  InstalaJanelasDePreco();
  InstalaBaixaArquivoDoServidor();
  InstalaLePesoBalanca();
  InstalaMenuAjuda();
  InstalaLiberacaoSupervisor();
  InstalaTelasTabelas();
  // The product register's print button opens the stock listings.
  DefineImpressaoCadastroEstoque(AbreEstoqueImpressao);
  // The error log's row of a product opens the register on that product.
  DefineAberturaCadastroEstoque(AbreCadastroEstoqueNoRegistro);
  // The customer register answers for "cliente" wherever a lookup's edit button
  // names it, and for the tables menu's customers button.
  DefineAbreTabela([](const QString& Tabela, const QString& Modo, const QString& Direito, QWidget* Grade,
                      const QString& Busca) {
    if (Tabela.compare(QStringLiteral("cliente"), Qt::CaseInsensitive) == 0)
      AbreCadastroCliente(Busca, EmpresaLogada, QString(), QString(), nullptr);
    else if (Tabela.compare(QStringLiteral("fornec"), Qt::CaseInsensitive) == 0)
      AbreCadastroFornecedor(EmpresaLogada, Busca, QStringLiteral("M"));
    else if (Tabela.compare(QStringLiteral("clipot"), Qt::CaseInsensitive) == 0)
      AbreClientePotencial(QStringLiteral("modal"), Busca);
    else
      AbreTabelaPeloNome(Tabela, Modo, Direito, Grade, Busca, QString());
  });
  DefineAberturaMenu(QStringLiteral("Cliente"), [] { AbreCadastroCliente(); });
  DefineAbreFuncionarioCliente([](const QString& Vendedor) {
    (new TCadastroVendedor())->EditarFuncionario(Vendedor, nullptr, QString());
  });
  DefineAberturaMenu(QStringLiteral("Fornecedor"), [] { AbreCadastroFornecedor(); });
  DefineAberturaMenu(QStringLiteral("BtClientePotencial"), [] { AbreClientePotencial(); });
  // The visit agenda: an open one is only brought forward, maximised.
  DefineAberturaMenu(QStringLiteral("ImMenuAgendaVisita"), [] {
    if (!FormularioAbertoNome(QStringLiteral("AgendaVisita"), wsMaximized, true)) AbreAgendaVisita(NomeUsuarioLogado);
  });
  // The potential customers' synthetic listing prints on the generic list form.
  DefineListagemSintetica([](const ListagemSintetica& l) {
    auto* g = new TGenerico01();
    g->PrGenerico01()->Font.Tamanho = 8;
    if (Variaveis) g->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
    g->TituloPrincipal->Caption = l.TituloPrincipal;
    g->TituloSecundario->Caption = l.TituloSecundario;
    if (g->TituloTerciario) g->TituloTerciario->Caption = l.TituloTerciario;
    g->PrGenerico01()->DataSource = l.Dados;
    const int textos[] = {1, 2, 3, 4, 5, 8, 10, 12};
    for (int i = 0; i < l.Colunas.size() && i < 8; ++i) {
      g->Lb(textos[i])->Caption = l.Colunas[i].Titulo;
      g->Lb(textos[i])->Width = l.Colunas[i].Largura;
      g->DbTexto(textos[i])->Hint = l.Colunas[i].Campo;
    }
    ExecutaRelatorioFortes(g, g->PrGenerico01(), {}, {}, {}, {}, QStringLiteral("N"), true, QStringLiteral("V"), 1);
  });
  // The visit agenda's listing: a group per seller, its open visits under it.
  DefineListagemAgenda(ImprimeListagemAgenda);
  // A visit's linked document: the organizer on its ticket, or the movement screen.
  DefineDocumentosAgenda(
      [](const QString& Atendimento) {
        AbreOrganizador([&](TOrvantaOrganizerGestaoAtividade* f) { f->FtNumero->setText(Atendimento); }, true);
      },
      [](QWidget* Chamador) { AbreMovimentoEstoque(Chamador); });
  InstalaTelasPagamento();
  DefineAberturaRelatorioCaixa([](QWidget* Pai) { AbreRelatorioCaixa(Pai); });
  DefineAberturaPontoCaixa(AbrePontoEletronico);
  DefineAberturaFtpCaixa([] { AbreTrocaDeDados(QStringLiteral("FILIAL")); });
  InstalaEntradasFarmaciaOtica();
  InstalaVidracariaMovimento();
  InstalaEditarDentista();
  InstalaCadastrosPorTabela();
  // The card part of a sale's payment runs through the TEF window.
  DefinePagamentoTef([](const SessaoCaixa& Sessao, const QString& Numero, const QString& Origem, const QString&,
                        double Valor, QWidget* Chamador, DesfazPagamentoTef* Desfaz) {
    return kvtef::EfetuarPagamentoTef(Sessao, Numero, Origem, Valor, qobject_cast<TForm*>(Chamador), Desfaz);
  });
  // E-mail and SMS: the sender and the HTML e-mail, the composer the report
  // previews open, the SMS window of the registers.
  InstalaEnviadorEmail();
  InstalaCompositorEmail();
  InstalaJanelaTorpedo();
  // The organizer: the sub-menu's button and the activity linked to a document.
  DefineAberturaMenu(QStringLiteral("ImMenuOrvanta"), [] { AbreMenuOrvanta(); });
  InstalaOrganizador();
  // The NFC-e of a sale paid at the till: the change and the consumer typed at
  // the payment go on the note; a stop inside it never keeps the till from being
  // cleared for the next customer (the sale is stored already).
  DefineGeradorNfce([](const SessaoCaixa& Sessao, const QString& Numero, const ConsumidorNfce& c) {
    try {
      GerarNFCe(Sessao.Empresa, Numero, true, VendaNFCe{c.Troco, c.Cpf, c.Nome, c.Cliente, Sessao});
    } catch (const EAbort&) {
    }
  });
  // The CF-e SAT: the paid sale's, the check of each item entered, the SAT window
  // from the sales menu's button and from the check's question.
  DefineEmissorCfe(EmiteCFeVenda);
  DefineVerificaSatPronto(cfesat::VerificaSatPronto);
  DefineAberturaConfiguracaoSat(AbreConfiguracaoSat);
  DefineAberturaMenu(QStringLiteral("ImMenuSat"), [] { AbreConfiguracaoSat(EmpresaLogada); });
  DefineEdicaoTransportadora([] { (new TTabelasAdmin())->EditarTransportadora(); });
  DefineEdicaoCertificadoDigital(MostrarCertificadoDigital);
  // The program's certificate store, read by serial when a company's certificate is one of it.
  certificado::InstalaRepositorio();
  // The NF-e screen on a movement (the movement documents screen opens it), and
  // the company register it offers for an incomplete issuer.
  InstalaAberturaNFe();
  InstalaAberturaNFCeMovimento();
  // The NFS-e screen on a movement.
  InstalaAberturaNFSe();
  nfetela::DefineCadastroEmpresaNFe(AbreTabelaEmpresa);
  DefineAberturaMenu(QStringLiteral("ImMenuEnvelope"), [] { (new TTabelasAdmin())->EditarEnvelope(); });
  // The stock menu's product kits.
  DefineAberturaMenu(QStringLiteral("Kit"), [] { (new TTabelasAdmin())->EditarKit(QString()); });
  // The till of the workstation's type: the cashier till for "Loja" (or none
  // set), the supermarket till for "Mercado", "Padaria" and "Pet shop".
  DefineAberturaMenu(QStringLiteral("ImMenuCaixa"), [] { AbreCaixaDoMenu(); });
  DefineAberturaMenu(QStringLiteral("ImMenuBalcao"), [] {
    if (auto* principal = qobject_cast<TMenuPrincipal*>(formPrincipal())) AbreCaixaBalcao(principal->LoginCaixa());
  });
  DefineAberturaMenu(QStringLiteral("ImMenuExpedicao"), [] {
    ExigeNumeroCaixaDoPrograma();
    ExigeEmpresaPadraoDoPrograma();
    auto* principal = qobject_cast<TMenuPrincipal*>(formPrincipal());
    AbreExpedicao(principal ? &principal->LoginCaixa() : nullptr);
  });
  DefineAberturaMenu(QStringLiteral("ImMenuConsulta"), [] { AbreConsultaProdutos(); });
  // From the main form no sale is in progress (the till is modal and its sale
  // ends with it): the panel shows no client nor seller.
  DefineAberturaMenu(QStringLiteral("ImMenuInfo"), [] { MostraInfoCaixa(QString(), QString(), ColunaPrecoAtual); });
  InstalaMenuEstoque();
  // The movement documents: the stock menu's button (the main form minimised
  // and brought back), the NFC-e screen on a sale, the linked documents.
  DefineAberturaMenu(QStringLiteral("Movimento"), [] { AbreMovimentoEstoque(formPrincipal()); });
  InstalaImpressaoMovimento();
  InstalaOperacoesMovimento();
  InstalaFiltroMovimento();
  InstalaPagamentoMovimento();
  InstalaPagarMovimento();
  InstalaFiscalMovimento();
  InstalaConversaoMovimento();
  InstalaLateraisMovimento();
  InstalaRegistrosMovimento();
  InstalaEntregaMovimento();
  DefineAberturaMenu(QStringLiteral("UnirVenda"), [] { AbreUnirMovimentacao(formPrincipal()); });
  cxnotafiscal::DefineAberturaMovimentoVenda([](const QString& Numero, const QString& Empresa) {
    PresetsMovimento p;
    p.Documento = Numero;
    p.Empresa = Empresa;
    p.Tipos = QStringList{QStringLiteral("Venda")};
    p.Modelo = QStringLiteral("Venda");
    AbreMovimentoEstoqueModal(p);
  });
  DefineAberturaDocumentoMovimento([](const QString& Numero, const QString& Recno) {
    PresetsMovimento p;
    p.Numero = Numero;
    p.Recno = Recno;
    AbreMovimentoEstoqueModal(p);
  });
  InstalaMenusModulos();
  InstalaMenuEcommerce();
  DefineAberturaMenu(QStringLiteral("BtEstoque"), [] {
    TForm* principal = formPrincipal();
    if (principal) principal->SetWindowState(wsMinimized);
    AbreCadastroEstoque(principal);
  });
  DefineAberturaMenu(QStringLiteral("ImMenuPromocao"), [] { AbrePromocoes(); });
  // The stock adjustments and the transfer between stores (stock and sales menus).
  DefineAberturaMenu(QStringLiteral("Ajuste"), [] {
    if (ModuloEmExecucao() != u"KELVOR HALVANI TOVARIN") ExigeNumeroCaixaDoPrograma();
    TEstoqueAjuste ajuste;
    ajuste.MostraAjuste();
    RecontaSePedidaAposAjuste();
  });
  InstalaListagemAjusteEstoque();
  InstalaFormularioMontagem();
  InstalaListagemTabelas();
  DefineVisualizadorFotoProduto(MostraFotoAmpliada);
  DefineAberturaMenu(QStringLiteral("AjustePreco"), [] {
    if (ModuloEmExecucao() != u"KELVOR HALVANI TOVARIN") ExigeNumeroCaixaDoPrograma();
    TEstoqueAjustePreco ajuste;
    ajuste.MostraAjuste();
  });
  DefineAberturaMenu(QStringLiteral("ImMenuTransferencia"), [] {
    ExigeNumeroCaixaDoPrograma();
    TEstoqueTransferencia transferencia;
    transferencia.MostraTransfere();
  });
  InstalaEscolhaUnidadeRelacionada();
  InstalaJanelaGrade();
  InstalaJanelaLote();
  InstalaGeradorEtiquetas();
  // A purchase's label image fills the batch from its items and opens the generator on it.
  DefineGeradorEtiquetasMovimento([](QWidget*) { AbreGeradorEtiquetas(false); });
  nfcetela::InstalaEnvioContingenciaMenu();
  nfetela::InstalaImpressaoDanfeNFeContingencia();
  InstalaEscolheEmpresa();
}

TPartidaKelvor::TPartidaKelvor(QString Pasta) : pasta_(std::move(Pasta)) {}

TPartidaKelvor::~TPartidaKelvor() {
  FechaAbertura();
  // A background NFC-e re-send still running works on its own connection, but
  // logs and counts through the program's: it ends before they go.
  if (tempo_) tempo_->DesligaTimers();
  nfcetela::AguardaReenvioNFCe(60000);
  generico_.reset();
  tempo_.reset();
  db_.reset();
  if (menu_) menu_->Free();
}

TMenuPrincipal* TPartidaKelvor::MenuPrincipal() const { return menu_; }

void TPartidaKelvor::Executa() {
  // The splash, which fixes the version text and shows it first.
  abertura() = new TMarketing(nullptr);
  VersaoSistema = VersaoAbertura;
  LegendaAbertura(QStringLiteral(" Kelvor Caixa - Versão ") + VersaoSistema);
  Abertura()->Andamento->SetMaxValue(15);
  Abertura()->Andamento->SetProgress(0);
  Abertura()->Show();
  Application->ProcessMessages();
  AvancaAbertura();

  // The main form first: it is the one whose closing ends the program.
  LegendaAbertura(QStringLiteral(" Kelvor Caixa - Versão ") + VersaoSistema + QStringLiteral(" [Menu]"));
  Application->SetTitle(QStringLiteral("Frente de Caixa"));
  menu_ = new TMenuPrincipal(nullptr);
  menu_->OnEncerra = [] { QApplication::quit(); };
  AvancaAbertura(false);

  // The global state.
  LegendaAbertura(QStringLiteral(" Kelvor Caixa - Versão ") + VersaoSistema + QStringLiteral(" [Master]"));
  CriaVariaveis();
  AvancaAbertura(false);

  // The running module; writing the active area activates the database
  // and applies the theme, and the two version names apply it twice more.
  ChaveModulo = QStringLiteral("frentedecaixa");
  Application->ProcessMessages();
  DefineModuloEmExecucao(QStringLiteral("KELVOR CAIXA"));
  const QString area = QStringLiteral("Frente de Caixa");
  if (SistemaEmExecucao() == area) SistemaAtivoChange(nullptr);
  else DefineSistemaEmExecucao(area);
  // Naming the version columns applies it twice more, as when the names were edits
  // sharing the area's change event.
  const QString colunaVersao = QStringLiteral("Versaokelvorcaixa");
  if (ColunaVersaoEstacao() != colunaVersao) SistemaAtivoChange(nullptr);
  if (ColunaVersaoRede() != colunaVersao) SistemaAtivoChange(nullptr);
  DefineColunasDaVersao(colunaVersao, colunaVersao);
  AvancaAbertura();

  // The schema module and its start-up checks.
  LegendaAbertura(QStringLiteral(" Kelvor Caixa - Versão ") + VersaoSistema + QStringLiteral(" [Arquivos]"));
  generico_ = std::make_unique<TGenericoDb>();
  InstalaServicosPartida(*generico_);
  generico_->DataModuleCreate(*KvDb);
  AvancaAbertura();
}

void TPartidaKelvor::CriaVariaveis() {
  InstalaEventosVariaveis();
  // The program folder first: the printer check reads its print targets there.
  DefinePastaPrograma(pasta_);
  // Separators and the version.
  IniciaVariaveis(VersaoAbertura);
  LegendaAbertura(QStringLiteral(" Kelvor Software Company - Display ") + VersaoSistema);
  // The alert window.
  if (!FrmAlerta) FrmAlerta = new TFrmAlerta(nullptr);
  AvancaAbertura(false);
  // Without a printer the program cannot go on.
  LarguraMenu = 120;
  if (!ExisteImpressoraWindows()) kv::encerraPrograma(QStringLiteral("Sem impressora"), 1);
  AvancaAbertura(false);
  // The start values were set with the separators, the program folder first.
  AvancaAbertura();
  AvancaAbertura(false);
  // The folder tree, the picture library and the logos.
  LegendaAbertura(QStringLiteral(" Kelvor Software Company - Imagens ") + VersaoSistema);
  TFrmIcones icones;
  icones.CriarSubPasta();
  // Screens go on without a picture that could not be written, but the user is
  // told, so a read-only folder or a full disk does not pass unseen.
  if (const QStringList falhas = icones.CriarIcones(); !falhas.isEmpty())
    MostraMensagem(QStringLiteral("Não foi possível gravar %1 figura(s) do programa na pasta \\bmp (%2%3). "
                                  "Verifique se a pasta pode ser gravada e se há espaço no disco.")
                       .arg(falhas.size())
                       .arg(falhas.mid(0, 5).join(QStringLiteral(", ")),
                            falhas.size() > 5 ? QStringLiteral(", ...") : QString()),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
  CriarLogomarca();
  AvancaAbertura();
  // The connection module.
  LegendaAbertura(QStringLiteral(" Kelvor Software Company - Conexões ") + VersaoSistema);
  db_ = std::make_unique<TKvDb>();
  AvancaAbertura();
  // Pictures taken from others.
  Variaveis->LogoVeravovo.Assign(Variaveis->LogoKelvorMenu);
  Variaveis->LogoSql.LoadFromFile(CaminhoPrograma(QStringLiteral("\\bmp\\lgreg.bmp")));
  AvancaAbertura();
  // The module table came with the start values.
  AvancaAbertura();
  // The timer module.
  tempo_ = std::make_unique<TKvTempo>();
  InstalaServicosVariaveis(*tempo_);
  InstalaCapturaPoynt(*tempo_);
  AvancaAbertura();
  // The printer list.
  kv::impressao::AtualizaImpressoras();
  AvancaAbertura();
}

int ExecutaKelvor() {
  TPartidaKelvor partida(QDir::currentPath());
  try {
    partida.Executa();
  } catch (const EAbort&) {
    return 1;
  } catch (const std::exception& e) {
    kv::trataErro(QString::fromUtf8(e.what()));
    return 1;
  }
  partida.MenuPrincipal()->Show();
  return QApplication::exec();
}
