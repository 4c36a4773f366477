#include "tables/gui/Tabelas.h"

#include <QApplication>
#include <QLabel>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvTeclas.h"
#include "tables/TabelasRegras.h"

using namespace Qt::StringLiterals;

namespace {

QString apelido() { return ApelidoLogado; }

}  // namespace

TTabelasAdmin::TTabelasAdmin(QWidget* owner) : TForm(owner, u"TabelasAdmin"_s) {
  setupUi(this);
  setAttribute(Qt::WA_DeleteOnClose, false);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  SetTag(1);
  KeyPreview = true;
  EnterMudaCampo = false;
  EscFechaModal = false;
  BtExcluir->OnClick = [this](QObject* s) { ExcluirClick(s); };
  BtCancelar->OnClick = [this](QObject* s) { CancelarClick(s); };
  BtIncluir->OnClick = [this](QObject* s) { IncluirClick(s); };
  BtGravar->OnClick = [this](QObject* s) { GravarClick(s); };
  BtEditar->OnClick = [this](QObject* s) { AlterarClick(s); };
  BtRefresh->OnClick = [this](QObject* s) { RefreshClick(s); };
  BtSaida->OnClick = [this](QObject* s) { Saida(s); };
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  FormCreate(this);
}

TTabelasAdmin::~TTabelasAdmin() {
  Grid1->SetDataSource(nullptr);
  try {
    Tabela.reset();
  } catch (...) {
  }
}

void TTabelasAdmin::FormCreate(QObject*) {
  BtFiltro->setToolTip(u"Filtrar"_s);
  Tabela = std::make_unique<TTabela>(this);
  AjustaResolucao(this);
}

// ---- Reset, opening and set-up

void TTabelasAdmin::Geral() {
  Grid1->setVisible(true);
  Grid1->SetReadOnly(false);
  for (QWidget* b :
       {static_cast<QWidget*>(BtEditar), static_cast<QWidget*>(BtIncluir), static_cast<QWidget*>(BtExcluir),
        static_cast<QWidget*>(BtFiltro), static_cast<QWidget*>(BtClonar), static_cast<QWidget*>(BtImprimir)})
    b->setEnabled(false);
  BtGravar->setEnabled(true);
  BtCancelar->setEnabled(true);
  for (QWidget* b :
       {static_cast<QWidget*>(BtValidar), static_cast<QWidget*>(BtLimpar), static_cast<QWidget*>(BtOrvantaOrganizer),
        static_cast<QWidget*>(BtImportar), static_cast<QWidget*>(BtGeraNumero), static_cast<QWidget*>(BtDesbloqueio),
        static_cast<QWidget*>(BtBloqueio)})
    b->setVisible(false);
}

void TTabelasAdmin::aplicaBotoes(const Abridor& A) {
  auto aplica = [](QWidget* b, const EstadoBotao& e) {
    switch (e.tipo) {
      case EstadoBotao::Manter:
        break;
      case EstadoBotao::Direito:
        b->setEnabled(TemDireito(e.Chave));
        break;
      case EstadoBotao::Ligado:
        b->setEnabled(true);
        break;
      case EstadoBotao::Desligado:
        b->setEnabled(false);
        break;
      case EstadoBotao::Supervisor:
        b->setEnabled(TipoUsuarioLogado == u"SUPERVISOR");
        break;
    }
  };
  aplica(BtExcluir, A.Excluir);
  aplica(BtIncluir, A.Incluir);
  aplica(BtEditar, A.Alterar);
  aplica(BtImprimir, A.Imprimir);
  if (A.Filtro) BtFiltro->setEnabled(true);
  if (A.SomenteLeitura) {
    BtGravar->setEnabled(false);
    BtCancelar->setEnabled(false);
    Grid1->SetReadOnly(true);
  }
  if (A.SemReset) {
    BtOrvantaOrganizer->setVisible(false);
    BtFiltro->setEnabled(false);
    BtLimpar->setVisible(false);
  }
}

void TTabelasAdmin::Editar(const QString& Nome, const QString& Modo, const QString& Sufixo) {
  const Abridor* a = AbridorDe(Nome);
  if (!a) return;
  if (!a->SemReset) Geral();
  aplicaBotoes(*a);
  const QString modo = a->Modo == ModoAbridor::Argumento ? Modo : a->Modo == ModoAbridor::M ? u"M"_s : QString();
  TZQuery* dados = &Tabela->TabGen;
  TDataSource* fonte = &Tabela->DsTabGen;
  if (!a->Dedicado.isEmpty()) {
    dados = Tabela->Dedicado(a->Dedicado);
    fonte = Tabela->FonteDedicado(a->Dedicado);
    if (a->Dedicado == u"Saldo" && KvDb) {
      // The balances are in this workstation's work table.
      dados->SetConnection(EscolheConexao(&KvDb->Tmp, &KvDb->Rede));
      dados->SQL.SetText(u"select * from "_s + NomeTabelaSeguro(u"tempsaldo"_s + NumeroMaquina) +
                         u" order by clienteconta"_s);
    }
  } else {
    // The tax-burden table lives in the workstation's database.
    if (a->ConexaoLocal && KvDb) dados->SetConnection(EscolheConexao(&KvDb->Local, &KvDb->Rede));
    dados->SQL.SetText(a->Statement());
  }
  DefineTabela(dados, fonte, a->Titulo + Sufixo, modo, QString(), false, a->Janela ? u"max"_s : QString(),
               a->NomeTabela(), 0);
  if (a->MaximizaDepois && !Liberado() && isVisible()) SetWindowState(wsMaximized);
}

void TTabelasAdmin::DefineTabela(TZQuery* Dados, TDataSource* Fonte, const QString& Titulo, const QString& Modo,
                                 const QString& Complemento, bool LarguraFixa, const QString& Janela,
                                 const QString& NomeTabela, int) {
  ModoJanela = Janela.toLower();
  if (!Titulo.isEmpty()) TituloTabela = Titulo;
  fonte_ = Fonte;
  Fonte->SetDataSet(Dados);
  Grid1->SetDataSource(Fonte);
  if (Dados != &Tabela->TabGen) Tabela->TabGen.SQL.Clear();
  if (ModoAbreDados(Modo)) {
    Dados->Close();
    AbreConsulta(Dados, Dados->Connection() ? Dados->Connection() : &KvDb->Rede, Dados->SQL.Text() + Complemento);
    const int registros = Dados->Active() ? Dados->RecordCount() : 0;
    if (Dados->Active()) Dados->First();
    SetCaption(LegendaTabela(Titulo, registros, true));
    if (Dados == &Tabela->TabGen) Tabela->LigaValidadores();
  } else {
    SetCaption(LegendaTabela(Titulo, 0, false));
  }
  Grid1->SetDataSource(Fonte);
  Q_UNUSED(NomeTabela);  // the column catalogue of the table lays the columns out once it exists
  FormataTituloGrade(Grid1, Variaveis ? Variaveis->CorSolida.Color : clGray,
                     Variaveis ? Variaveis->CorSolida.FontColor : clWhite, ColunaDestaque);
  if (Titulo.isEmpty()) return;
  const int altura = Screen->Height() * 60 / 100;
  int largura = width();
  if (!LarguraFixa) {
    QList<int> larguras;
    for (TColumn* c : Grid1->ColunasVisiveis()) larguras << c->Width();
    largura = LarguraTabela(larguras, Screen->Width());
  }
  // Never narrower than the toolbar: the exit button stays in sight.
  largura = std::max(largura, PnIcones->sizeHint().width() + 20);
  resize(largura, altura);
  PnGeral->setVisible(true);
  SetBorderStyle(bsSizeable);
  Status->setVisible(true);
  Grid1->setVisible(true);
  PnIcones->setVisible(true);
  if (Dados->FieldCount() > 0) CampoOrdem = Dados->Fields(0)->FieldName();
  if (ModoNaoModal(Modo)) {
    Show();
    FocaCampo(Grid1, u"N"_s);
  } else {
    ShowModal();
  }
}

// ---- Commands

TDataSet* TTabelasAdmin::DadosDaGrade() const { return Grid1->DataSet(); }

QString TTabelasAdmin::TextoStatus(int Painel) const {
  const auto* l = findChild<QLabel*>(u"StatusPainel"_s + QString::number(Painel));
  return l ? l->text() : QString();
}

void TTabelasAdmin::IncluirClick(QObject*) {
  auto* d = dynamic_cast<TZQuery*>(DadosDaGrade());
  if (!d || !d->Active()) return;
  d->BeforeInsert = [this](TDataSet* x) { Tabela->AntesIncluir(x); };
  d->Append();
  d->BeforeInsert = [this](TDataSet* x) { Tabela->AborteInclusao(x); };
  Grid1->SetSelectedIndex(0);
  Grid1->setFocus();
}

void TTabelasAdmin::AlterarClick(QObject*) {
  TDataSet* d = DadosDaGrade();
  if (!d || !d->Active()) return;
  d->Edit();
  Grid1->setFocus();
}

void TTabelasAdmin::GravarClick(QObject*) {
  TDataSet* d = DadosDaGrade();
  if (!d || (d->State() != dsInsert && d->State() != dsEdit)) return;
  d->Post();
  MostraAlerta(QString());
}

void TTabelasAdmin::CancelarClick(QObject*) {
  TDataSet* d = DadosDaGrade();
  if (d && (d->State() == dsInsert || d->State() == dsEdit)) d->Cancel();
}

void TTabelasAdmin::RefreshClick(QObject*) {
  TDataSet* d = DadosDaGrade();
  if (d && d->Active()) d->Refresh();
}

void TTabelasAdmin::Saida(QObject*) { Close(); }

void TTabelasAdmin::ExcluirClick(QObject*) {
  TDataSet* d = DadosDaGrade();
  if (!d || !d->Active() || d->IsEmpty()) return;
  const QString tabela = d == &Tabela->TabGen ? TTabela::TabelaDe(d) : QString();
  if (confirmaexclusao) {
    if (tabela == u"usuario")
      MostraMensagem(apelido() +
                         u", atenção. Excluir um usuário não bloqueia o mesmo para uso do sistema. Se você vai "
                         u"atualizar versão use a função de [BLOQUEIO] e não esqueça de desbloqueiar depois !!!"_s,
                     u"Informativo"_s, u"OK"_s, 0, clRed, 0, 0);
    else if (tabela == u"estoquepreco")
      MostraMensagem(
          apelido() + u", atenção. Excluir a tabela todos os produtos associados serão excluídos tambem !!!"_s,
          u"Informativo"_s, u"OK"_s, 0, clRed, 0, 0);
    if (MostraMensagem(apelido() + u", deseja excluir este registro ?"_s, u"Responda-me"_s, u"?"_s, 0, clYellow, 0,
                       0) != u"SIM")
      return;
  }
  if (tabela == u"estoquepreco") {
    // The rows of a price table go with it, in one statement.
    ExecutaSql(
        u"delete from estoquepreco where tabelacodigo="_s + EntreAspas(d->FieldByName(u"tabelacodigo"_s)->AsString()),
        &KvDb->Rede);
    d->Refresh();
    if (Tabela->AuxGen.Active()) Tabela->AuxGen.Refresh();
    return;
  }
  d->Delete();
}

void TTabelasAdmin::KeyDown(QObject*, int& Key, TShiftState Shift) {
  QWidget* foco = QApplication::focusWidget();
  const bool naGrade = foco && (foco == Grid1 || Grid1->isAncestorOf(foco));
  TDataSet* d = DadosDaGrade();
  if (Key == VK_DELETE && (Shift & ssCtrl)) {
    Key = 0;
    return;
  }
  if (Key == VK_F1) {
    Key = 0;
    ChamaAjuda(u"0"_s, u"COMOUSAR"_s);
    return;
  }
  MostraEstadoTeclado(StatusPainel1, StatusPainel2);
  if (Shift == ssAlt) {
    const int k = Key;
    bool tratou = true;
    if (k == 'R') RefreshClick(this);
    else if (k == 'S' && BtGravar->isEnabled()) GravarClick(this);
    else if (k == 'L' && BtCancelar->isEnabled()) CancelarClick(this);
    else if (k == 'E' && BtExcluir->isEnabled()) ExcluirClick(this);
    else tratou = false;
    if (tratou) Key = 0;
    return;
  }
  if (!d || !d->Active()) return;
  if (Key == VK_ESCAPE && d->State() == dsBrowse) {
    Key = 0;
    Saida(this);
    return;
  }
  if (!naGrade) return;
  if (Key == VK_UP && d->State() == dsInsert) {
    Key = 0;
    d->Cancel();
  } else if (Key == VK_INSERT) {
    Key = 0;
    if (BtIncluir->isEnabled()) IncluirClick(this);
  } else if (Key == VK_F3 && d == &Tabela->TabGen) {
    Key = 0;
    abreSeletor();
  } else if (Key == VK_RETURN) {
    Key = 0;
    const int colunas = Grid1->ColunasVisiveis().size();
    const int atual = Grid1->SelectedIndex();
    if (atual >= colunas - 1) {
      try {
        if (d->State() == dsBrowse) d->Edit();
        d->Post();
      } catch (const EAbort&) {
      }
      Grid1->setFocus();
      // The row's first column is usually its key: the selection goes on at the second.
      Grid1->SetSelectedIndex(colunas > 1 ? 1 : 0);
    } else {
      Grid1->SetSelectedIndex(atual + 1);
    }
  }
}

void TTabelasAdmin::abreSeletor() {
  TDataSet* d = DadosDaGrade();
  const TColumn* c = Grid1->SelectedColumn();
  if (!d || !c) return;
  const SeletorF3* s = SeletorDaColuna(TTabela::TabelaDe(d), c->FieldName());
  if (!s) return;
  if (d->State() == dsBrowse) d->Edit();
  TField* destino = d->FindField(s->Destino.isEmpty() ? c->FieldName() : s->Destino);
  const QString condicao = CondicaoSeletor(s->Condicao, [d](const QString& Coluna) {
    const TField* f = d->FindField(Coluna);
    return f ? f->AsString() : QString();
  });
  // The companies a picker lists are the workstation's visible ones.
  const QString busca = s->TabelaBusca.isEmpty() ? u"tempempresav"_s + NumeroMaquina : s->TabelaBusca;
  static const int larguras[3][3] = {{100, 0, 0}, {60, 40, 0}, {40, 30, 30}};
  const int* l = larguras[std::clamp(static_cast<int>(s->Lista.size()), 1, 3) - 1];
  AbreAjudaF3(busca, s->Banco, s->Lista.value(0), s->Lista.value(1), s->Lista.value(2), s->Titulo, l[0], l[1], l[2],
              600, destino, s->Copiada, condicao, nullptr, QString(), true,
              s->Direito.isEmpty() ? QString() : s->TabelaBusca.toLower(), s->Direito);
  if (s->Proxima) Grid1->SetSelectedIndex(Grid1->SelectedIndex() + 1);
}

void TTabelasAdmin::KeyPress(QObject*, QChar& Key) {
  if (Key != u'.') return;
  QWidget* foco = QApplication::focusWidget();
  if (!foco || (foco != Grid1 && !Grid1->isAncestorOf(foco))) return;
  const TField* f = Grid1->SelectedField();
  if (f && (f->DataType() == ftFloat || f->DataType() == ftCurrency || f->DataType() == ftBCD)) Key = u',';
}

void TTabelasAdmin::FormShow(QObject*) {
  if (ModoJanela == u"max") {
    SetWindowState(wsNormal);
    SetWindowState(wsMaximized);
  }
}

void TTabelasAdmin::FormClose(QObject*, TCloseAction& Action) {
  if (auto* q = dynamic_cast<TZQuery*>(DadosDaGrade())) {
    const QString tabela = NomeTabelaSql(q->SQL.Text());
    if (!tabela.isEmpty()) q->SQL.SetText(u"select * from "_s + tabela);
    q->Close();
  }
  PnGeral->setVisible(false);
  Action = caFree;
}

// ---- The data module's view of the screen

bool TTabelasAdmin::BotaoLiberado(const QString& Botao) const {
  const auto* b = findChild<QWidget*>(Botao);
  return b && kv::Visivel(b) && b->isEnabled();
}

QWidget* TTabelasAdmin::GradePrincipal() const { return Grid1; }
QWidget* TTabelasAdmin::GradeDetalhe() const { return Grid1; }

void TTabelasAdmin::EscreveStatus(int Painel, const QString& Texto) {
  if (auto* l = findChild<QLabel*>(u"StatusPainel"_s + QString::number(Painel))) l->setText(Texto);
}

void TTabelasAdmin::CancelaEdicao() { CancelarClick(this); }

void TTabelasAdmin::SelecionaColuna(const QString& Campo) {
  const int i = IndiceColunaGrade(Grid1, Campo);
  if (i >= 0) Grid1->SetSelectedIndex(i);
}

QStringList TTabelasAdmin::ListaDaColuna() const {
  const TColumn* c = Grid1->SelectedColumn();
  return c ? c->PickList : QStringList();
}

void TTabelasAdmin::DesligaGrade() {
  if (TDataSet* d = DadosDaGrade()) d->DisableControls();
}

void TTabelasAdmin::ReligaGrade() {
  if (TDataSet* d = DadosDaGrade()) d->EnableControls();
  FormataTituloGrade(Grid1, Variaveis ? Variaveis->CorSolida.Color : clGray,
                     Variaveis ? Variaveis->CorSolida.FontColor : clWhite, -1);
}

// ---- The openers

void TTabelasAdmin::EditarGrupo(const QString& Modo) { Editar(u"EditarGrupo"_s, Modo); }
void TTabelasAdmin::EditarSubGrupo() { Editar(u"EditarSubGrupo"_s); }
void TTabelasAdmin::EditarGruSub() { Editar(u"EditarGruSub"_s); }
void TTabelasAdmin::EditarUnidade(const QString& Modo) { Editar(u"EditarUnidade"_s, Modo); }
void TTabelasAdmin::EditarEstoquePreco(const QString& Modo) { Editar(u"EditarEstoquePreco"_s, Modo); }
void TTabelasAdmin::EditarGradeMovimento(const QString& Modo) { Editar(u"EditarGradeMovimento"_s, Modo); }
void TTabelasAdmin::EditarSaldo(const QString& Periodo) { Editar(u"EditarSaldo"_s, QString(), Periodo); }
void TTabelasAdmin::EditarGradeDesc1() { Editar(u"EditarGradeDesc1"_s); }
void TTabelasAdmin::EditarGradeDesc2() { Editar(u"EditarGradeDesc2"_s); }
void TTabelasAdmin::EditarCodOrigFornec(const QString& Modo) { Editar(u"EditarCodOrigFornec"_s, Modo); }
void TTabelasAdmin::EditarRelacaoEntradaXML(const QString& Modo) { Editar(u"EditarRelacaoEntradaXML"_s, Modo); }
void TTabelasAdmin::EditarImgFastFood() { Editar(u"EditarImgFastFood"_s); }
void TTabelasAdmin::EditarImgGrupoFastFood() { Editar(u"EditarImgGrupoFastFood"_s); }
void TTabelasAdmin::EditarMargem() { Editar(u"EditarMargem"_s); }
void TTabelasAdmin::EditarPreco() { Editar(u"EditarPreco"_s); }
void TTabelasAdmin::EditarDestino(const QString& Modo) { Editar(u"EditarDestino"_s, Modo); }
void TTabelasAdmin::EditarOperador(const QString& Modo) { Editar(u"EditarOperador"_s, Modo); }
void TTabelasAdmin::EditarProdAtiv(const QString& Modo) { Editar(u"EditarProdAtiv"_s, Modo); }
void TTabelasAdmin::EditarProdComplexidade(const QString& Modo) { Editar(u"EditarProdComplexidade"_s, Modo); }
void TTabelasAdmin::EditarMaquina(const QString& Modo) { Editar(u"EditarMaquina"_s, Modo); }
void TTabelasAdmin::EditarTipoImp() { Editar(u"EditarTipoImp"_s); }
void TTabelasAdmin::EditarTributo(const QString& Modo) { Editar(u"EditarTributo"_s, Modo); }
void TTabelasAdmin::EditarTribPisCofins(const QString& Modo) { Editar(u"EditarTribPisCofins"_s, Modo); }
void TTabelasAdmin::EditarIpi(const QString& Modo) { Editar(u"EditarIpi"_s, Modo); }
void TTabelasAdmin::EditarNatureza(const QString& Modo) { Editar(u"EditarNatureza"_s, Modo); }
void TTabelasAdmin::EditarTabCEST() { Editar(u"EditarTabCEST"_s); }
void TTabelasAdmin::EditarPisServico() { Editar(u"EditarPisServico"_s); }
void TTabelasAdmin::EditarPisAnp() { Editar(u"EditarPisAnp"_s); }
void TTabelasAdmin::EditarPisCredito() { Editar(u"EditarPisCredito"_s); }
void TTabelasAdmin::EditarPisRetencao() { Editar(u"EditarPisRetencao"_s); }
void TTabelasAdmin::EditarGeneroItem() { Editar(u"EditarGeneroItem"_s); }
void TTabelasAdmin::EditarIbpTax(const QString& Modo, const QString& Versao) {
  Editar(u"EditarIbpTax"_s, Modo, Versao);
}
void TTabelasAdmin::EditarSint60A() { Editar(u"EditarSint60A"_s); }
void TTabelasAdmin::EditarIntervencao() { Editar(u"EditarIntervencao"_s); }
void TTabelasAdmin::EditarAfere() { Editar(u"EditarAfere"_s); }
void TTabelasAdmin::EditarBomba() { Editar(u"EditarBomba"_s); }
void TTabelasAdmin::EditarConta() { Editar(u"EditarConta"_s); }
void TTabelasAdmin::EditarBanco() { Editar(u"EditarBanco"_s); }
void TTabelasAdmin::EditarFormaPag(const QString& Modo) { Editar(u"EditarFormaPag"_s, Modo); }
void TTabelasAdmin::EditarCcustoP(const QString& Modo) { Editar(u"EditarCcustoP"_s, Modo); }
void TTabelasAdmin::EditarCcustoS(const QString& Modo) { Editar(u"EditarCcustoS"_s, Modo); }
void TTabelasAdmin::EditarMaster(const QString& Modo) { Editar(u"EditarMaster"_s, Modo); }
void TTabelasAdmin::EditarRateio(const QString& Modo) { Editar(u"EditarRateio"_s, Modo); }
void TTabelasAdmin::EditarBordero() { Editar(u"EditarBordero"_s); }
void TTabelasAdmin::EditarTabOco(const QString& Modo) { Editar(u"EditarTabOco"_s, Modo); }
void TTabelasAdmin::EditarOcorreuHst() { Editar(u"EditarOcorreuHst"_s); }
void TTabelasAdmin::EditarDolar(const QString& Modo) { Editar(u"EditarDolar"_s, Modo); }
void TTabelasAdmin::EditarDescConvenio(const QString& Modo) { Editar(u"EditarDescConvenio"_s, Modo); }
void TTabelasAdmin::EditarEnvelope() { Editar(u"EditarEnvelope"_s); }
void TTabelasAdmin::EditarEstado(const QString& Modo) { Editar(u"EditarEstado"_s, Modo); }
void TTabelasAdmin::EditarCidade() { Editar(u"EditarCidade"_s); }
void TTabelasAdmin::EditarBairro() { Editar(u"EditarBairro"_s); }
void TTabelasAdmin::EditarLogradouro() { Editar(u"EditarLogradouro"_s); }
void TTabelasAdmin::EditarCep(const QString& Modo) { Editar(u"EditarCep"_s, Modo); }
void TTabelasAdmin::EditarPais(const QString& Modo) { Editar(u"EditarPais"_s, Modo); }
void TTabelasAdmin::EditarProfissao() { Editar(u"EditarProfissao"_s); }
void TTabelasAdmin::EditarCivil() { Editar(u"EditarCivil"_s); }
void TTabelasAdmin::EditarSituacao() { Editar(u"EditarSituacao"_s); }
void TTabelasAdmin::EditarTipoSer(const QString& Modo) { Editar(u"EditarTipoSer"_s, Modo); }
void TTabelasAdmin::EditarTipoCli(const QString& Modo) { Editar(u"EditarTipoCli"_s, Modo); }
void TTabelasAdmin::EditarAtividad() { Editar(u"EditarAtividad"_s); }
void TTabelasAdmin::EditarIndica(const QString& Modo) { Editar(u"EditarIndica"_s, Modo); }
void TTabelasAdmin::EditarCiente() { Editar(u"EditarCiente"_s); }
void TTabelasAdmin::EditarMotivoCancela(const QString& Modo) { Editar(u"EditarMotivoCancela"_s, Modo); }
void TTabelasAdmin::EditarTabOcor(const QString& Modo) { Editar(u"EditarTabOcor"_s, Modo); }
void TTabelasAdmin::EditarTransportadora() { Editar(u"EditarTransportadora"_s); }
void TTabelasAdmin::EditarOrgaoExpedidor() { Editar(u"EditarOrgaoExpedidor"_s); }
void TTabelasAdmin::Editardocumento() { Editar(u"Editardocumento"_s); }
void TTabelasAdmin::EditarSetor(const QString& Modo) { Editar(u"EditarSetor"_s, Modo); }
void TTabelasAdmin::EditarDepartamento(const QString& Modo) { Editar(u"EditarDepartamento"_s, Modo); }
void TTabelasAdmin::EditarOrvantaOrganizerDepartamento(const QString& Modo) {
  Editar(u"EditarOrvantaOrganizerDepartamento"_s, Modo);
}
void TTabelasAdmin::EditarFuncao() { Editar(u"EditarFuncao"_s); }
void TTabelasAdmin::EditarVendedorGrupoSalario() { Editar(u"EditarVendedorGrupoSalario"_s); }
void TTabelasAdmin::EditarVendedorSalario() { Editar(u"EditarVendedorSalario"_s); }
void TTabelasAdmin::EditarTreinamento(const QString& Modo) { Editar(u"EditarTreinamento"_s, Modo); }
void TTabelasAdmin::EditarPontoOco() { Editar(u"EditarPontoOco"_s); }
void TTabelasAdmin::EditarFeriado(const QString& Modo) { Editar(u"EditarFeriado"_s, Modo); }
void TTabelasAdmin::EditarPriori() { Editar(u"EditarPriori"_s); }
void TTabelasAdmin::EditarAssunto() { Editar(u"EditarAssunto"_s); }
void TTabelasAdmin::EditarCorreio() { Editar(u"EditarCorreio"_s); }
void TTabelasAdmin::EditarAgendaHistorico() { Editar(u"EditarAgendaHistorico"_s); }
void TTabelasAdmin::EditarQuastroAlerta() { Editar(u"EditarQuastroAlerta"_s); }
void TTabelasAdmin::EditarPesquisaPer() { Editar(u"EditarPesquisaPer"_s); }
void TTabelasAdmin::EditarMesas() { Editar(u"EditarMesas"_s); }
void TTabelasAdmin::EditarObsCoz() { Editar(u"EditarObsCoz"_s); }
void TTabelasAdmin::EditarGrupoBens() { Editar(u"EditarGrupoBens"_s); }
void TTabelasAdmin::EditarSubGrupoBens() { Editar(u"EditarSubGrupoBens"_s); }
void TTabelasAdmin::EditarUsuarios() { Editar(u"EditarUsuarios"_s); }
void TTabelasAdmin::EditarSysInt(const QString& Modo) { Editar(u"EditarSysInt"_s, Modo); }
void TTabelasAdmin::EditarVeiculoFiscal() { Editar(u"EditarVeiculoFiscal"_s); }
void TTabelasAdmin::EditarReceitabruta() { Editar(u"EditarReceitabruta"_s); }