#include "stock/gui/EstMovTeclas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <utility>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"
#include "stock/EstMovTeclasRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovImprime.h"
#include "stock/gui/EstMovOperacoes.h"
#include "stock/gui/EstMovPagamento.h"

namespace {

ChamadaClienteMovimento& chamadaClienteTecla() {
  static ChamadaClienteMovimento c;
  return c;
}

// Whether the focus is in that control (or the cell editor inside it).
bool focadoTecla(const QWidget* c) {
  const QWidget* f = QApplication::focusWidget();
  return c && f && (f == c || c->isAncestorOf(f));
}

// Runs a button's work by its name when one is installed.
bool rodaBotaoTecla(TEstoqueSaida& T, const QString& Nome) {
  if (!TemAcaoMovimento(Nome)) return false;
  if (const AcaoBotaoMovimento a = AcaoMovimento(Nome)) a(T);
  return true;
}

QString colunaTecla(const TDBGrid* g) {
  const TField* f = g->SelectedField();
  return f ? f->FieldName() : QString();
}

QString tituloTecla(const TDBGrid* g) {
  const TColumn* c = g->SelectedColumn();
  return c ? c->Title.Caption : QString();
}

void colunasDireitaTecla(TDBGrid* g, int n) {
  if (n <= 0) return;
  g->SetSelectedIndex(std::min(g->SelectedIndex() + n, g->QuantasColunasVisiveis() - 1));
}

// A column the user can type into: neither the column nor its field read-only,
// nor grey (a field with an origin is kept by the program).
bool colunaDigitavelTecla(const TColumn* c) {
  if (!c || c->ReadOnly) return false;
  const TField* f = c->Field();
  return f && !f->ReadOnly() && f->Origin().isEmpty();
}

// Enter in the item grid goes on to the next column that takes typing, so the
// keys typed next are not refused by a grey column; with none left, the last.
void proximaDigitavelTecla(TDBGrid* g) {
  const int total = g->QuantasColunasVisiveis();
  for (int i = g->SelectedIndex() + 1; i < total; ++i)
    if (colunaDigitavelTecla(g->ColunaVisivel(i))) {
      g->SetSelectedIndex(i);
      return;
    }
  g->SetSelectedIndex(total - 1);
}

bool emEdicaoTecla(const TDataSet& d) { return d.State() == dsInsert || d.State() == dsEdit; }

void editaTecla(TDataSet& d) {
  if (d.State() == dsBrowse) d.Edit();
}

// A lookup of the rules, writing the chosen value into the field; the text
// transferred.
QString abreConsultaTecla(TEstoqueSaida& T, const ConsultaItemMovimento& c, TField* Destino) {
  TF3AjudaSql janela(&T);
  for (const ParametroSql& p : c.Parametros) janela.Parametros.append({p.Nome, p.Valor});
  const QString r = janela.VerTabelaNovoSql(c.Tabela, c.Banco, c.Coluna, c.Extra1, c.Extra2, c.Titulo, c.Largura1,
                                            c.Largura2, c.Largura3, c.Base, Destino, c.Copia, c.Filtro, nullptr,
                                            c.Oculta, true, c.TabelaEdicao, c.Direito, c.Extra3, c.Largura4);
  T.BringToFront();
  return r;
}

void semEmpresaTecla(TEstoqueSaida& T) {
  T.DbgVenda->SetSelectedIndex(0);
  MostraMensagem(T.Sessao().Apelido() + QStringLiteral(" defina primeiro a Empresa !!!"), QStringLiteral("Atenção"),
                 QStringLiteral("ERRO"), 0, clRed, 0, 0, T.DbgVenda);
}

void clienteTecla(TEstoqueSaida& T, const QString& Tipo, bool Destinatario) {
  // Without the chooser installed the key opens nothing and the header stays as it was.
  if (!chamadaClienteTecla()) return;
  TZQuery& v = T.Arq->Venda;
  editaTecla(v);
  const ClienteChamado c = chamadaClienteTecla()(T, Tipo);
  T.SetWindowState(wsMaximized);
  // The customer window took the screen: the movement takes it back, as after
  // any lookup, so the clerk's next key and click reach it.
  T.BringToFront();
  if (c.Vazio()) return;
  // The choice goes into the row whatever its state after the window (the row
  // being typed stays in insert; a row left in browse is put in edit).
  editaTecla(v);
  const auto poe = [&v](const char* n, const QString& valor) {
    if (TField* f = v.FindField(QLatin1String(n))) f->SetAsString(valor);
  };
  if (Destinatario) {
    poe("destinatario", c.Cliente);
    return;
  }
  poe("cliente", c.Cliente);
  poe("id_cliente", c.IdCliente);
  poe("id_clipot", Tipo == u"P" ? c.IdClientePotencial : QString());
  if (!c.Destinatario.isEmpty()) poe("destinatario", c.Destinatario);
}

// F3 and F4 on the header grid; the key is swallowed when the rules say so.
void cabecalhoTecla(TEstoqueSaida& T, int& Key) {
  using A = teclasmov::ConsultaCabecalho::Acao;
  TZQuery& v = T.Arq->Venda;
  if (!v.Active()) return;
  const TField* emp = v.FindField(QStringLiteral("empresa"));
  const teclasmov::ConsultaCabecalho c = teclasmov::ConsultaColunaCabecalho(
      Key, colunaTecla(T.DbgVenda), tituloTecla(T.DbgVenda), T.Movimento.Tipo.Tipo,
      emp && emp->AsString().trimmed().isEmpty(), T.Sessao().TabelaMaquina(QStringLiteral("ventp")),
      emp ? emp->AsString() : QString());
  switch (c.Tipo) {
    case A::Nenhuma: break;
    case A::SemEmpresa:
      Key = 0;
      semEmpresaTecla(T);
      return;
    case A::ListaVendedores:
      MontaListaVendedores(QString());
      editaTecla(v);
      abreConsultaTecla(T, c.Consulta, v.FindField(c.Consulta.Destino));
      break;
    case A::ClientePotencial: clienteTecla(T, QStringLiteral("P"), false); break;
    case A::Cliente: clienteTecla(T, QStringLiteral("C"), false); T.DbgVenda->setFocus(); break;
    case A::Destinatario: clienteTecla(T, QStringLiteral("C"), true); break;
    case A::Empresa: {
      Key = 0;
      if (v.State() == dsEdit) v.Post();
      // The chooser opens on its own, owned by no window: closed, it gives the
      // keyboard back to nobody. The screen takes it again, as after any lookup,
      // so that what it shows next (a refusal of the header) opens over it.
      if (TField* f = v.FindField(QStringLiteral("empresa"))) {
        try {
          T.Arq->MudaEmpresa(f, f->AsString());
        } catch (...) {
          T.BringToFront();
          throw;
        }
        T.BringToFront();
      }
      break;
    }
    case A::Tabela: {
      // A code being typed in the cell is what the lookup searches: its field
      // takes it first (refused, the cell keeps it and no lookup opens).
      if (!T.DbgVenda->EntregaEdicao()) {
        Key = 0;
        return;
      }
      editaTecla(v);
      const QString r = abreConsultaTecla(T, c.Consulta, v.FindField(c.Consulta.Destino));
      if (c.CopiaFornecedor && !r.isEmpty()) {
        const QString nome = teclasmov::FantasiaFornecedor(T.Sessao().Rede(), r);
        for (const char* n : {"cliente", "nomecliente"})
          if (TField* f = v.FindField(QLatin1String(n))) f->SetAsString(nome);
      }
      if (c.VendaConsignada && !r.isEmpty()) {
        if (emEdicaoTecla(v)) v.Post();
        v.Refresh();
        v.Locate(QStringLiteral("placa"), r);
        T.FocaCampo(QStringLiteral("DbgVendaDetalhe"), QString());
      }
      break;
    }
  }
  if (c.Engole) Key = 0;
  colunasDireitaTecla(T.DbgVenda, c.ColunasDepois);
  if (Key != VK_F3) return;
  // F3 not taken by a column: the resellers when the client column asks for
  // them; the seller's column next in every case.
  if (const auto revenda = teclasmov::ConsultaRevenda(tituloTecla(T.DbgVenda))) {
    editaTecla(v);
    abreConsultaTecla(T, *revenda, v.FindField(revenda->Destino));
  }
  T.FocaCampo(QStringLiteral("DbgVenda"), QStringLiteral("vendedor"));
  Key = 0;
}

// F3 and F4 the item grid's own lookups do not take: the seller of an item
// before the company is set, and a consignment return's item among those
// still to return. True when taken.
bool itensTecla(TEstoqueSaida& T, int Key) {
  const QString coluna = colunaTecla(T.DbgVendaDetalhe);
  TZQuery& v = T.Arq->Venda;
  TZQuery& itens = T.Arq->Itens();
  if (Key == VK_F3 && coluna.compare(QLatin1String("vendedor"), Qt::CaseInsensitive) == 0) {
    const TField* emp = v.Active() ? v.FindField(QStringLiteral("empresa")) : nullptr;
    if (emp && emp->Visible() && emp->AsString().trimmed().isEmpty()) {
      MostraMensagem(T.Sessao().Apelido() + QStringLiteral(" defina primeiro a Empresa !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
      T.FocaCampo(QStringLiteral("DbgVenda"), QString());
      return true;
    }
    return false;
  }
  if (Key != VK_F3 || T.Movimento.Tipo.Tipo != TipoMovimento::DevolucaoVendaConsignada ||
      coluna.compare(QLatin1String("codigo"), Qt::CaseInsensitive) != 0 || !itens.Active())
    return false;
  ItensConsignadosMovimento(T);
  return true;
}

void margensTecla(TEstoqueSaida& T) {
  MostraAlerta(QStringLiteral("Calculando Margem de Lucro !!!!"));
  QList<teclasmov::ItemMargem> itens;
  TZQuery& d = T.Arq->VendaDet;
  if (d.Active()) {
    d.DisableControls();
    for (d.First(); !d.Eof(); d.Next())
      itens.append({d.FieldByName(QStringLiteral("codigo"))->AsString(),
                    d.FieldByName(QStringLiteral("empresa"))->AsString()});
    d.First();
    d.EnableControls();
  }
  teclasmov::RecalculaMargens(T.Sessao().Rede(), itens);
  MostraAlerta(QString());
}

bool modificadorSoTecla(int Key) { return Key == VK_SHIFT || Key == VK_CONTROL || Key == VK_MENU; }

}  // namespace

void ItensConsignadosMovimento(TEstoqueSaida& T) {
  TZQuery& v = T.Arq->Venda;
  TZQuery& itens = T.Arq->Itens();
  if (itens.IsEmpty() && itens.State() == dsBrowse) IncluirClick(T);
  const QString placa = v.Active() && v.FindField(QStringLiteral("placa")) ? v.FieldByName(QStringLiteral("placa"))->AsString()
                                                                           : QString();
  const QString empresa = v.Active() && v.FindField(QStringLiteral("empresa"))
                              ? v.FieldByName(QStringLiteral("empresa"))->AsString()
                              : QString();
  RelacaoDevolucaoConsignacao(T, empresa, placa);
  const QString tabela = T.Sessao().TabelaMaquina(QStringLiteral("detx"));
  const ConsultaItemMovimento c = teclasmov::PreparaItensConsignados(T.Sessao().Tmp(), tabela, placa);
  editaTecla(itens);
  const QString escolhido = abreConsultaTecla(T, c, nullptr);
  if (!escolhido.isEmpty()) teclasmov::CopiaItemConsignado(T.Sessao().Tmp(), T.Sessao().Rede(), tabela, escolhido, itens);
  T.FocaCampo(QStringLiteral("DbgVendaDetalhe"), QStringLiteral("Qtde"));
}

void DefineChamaClienteMovimento(ChamadaClienteMovimento Chamada) { chamadaClienteTecla() = std::move(Chamada); }

void AtalhoDawn(TEstoqueSaida& T, int& Key, TShiftState Shift) {
  if (!T.Arq) return;
  if (Key == VK_DELETE && Shift == ssCtrl) {
    Key = 0;
    return;
  }
  if (Key != VK_RETURN) T.ColunaEscolhidaNaCelula = false;
  // Every key refreshes the keyboard's lock state in the status bar.
  MostraEstadoTeclado(T.StatusMaiusculas, T.StatusNumerico);
  if (Key == VK_F1) {
    AbreMenuAjuda(QApplication::focusWidget(), &T, mbLeft, QStringLiteral("help_kelvor_operacional"));
    return;
  }
  if (Shift == ssAlt) {
    const auto a = teclasmov::AtalhoDaTecla(Key);
    if (!a) return;
    Key = 0;
    const QWidget* b = T.findChild<QWidget*>(a->Botao);
    if (!b) return;
    const bool pode = a->Condicao == teclasmov::CondicaoAtalho::Sempre ||
                      (a->Condicao == teclasmov::CondicaoAtalho::Visivel ? !b->isHidden() : b->isEnabled());
    if (pode) rodaBotaoTecla(T, a->Botao);
    return;
  }
  const bool naVenda = focadoTecla(T.DbgVenda), nosItens = focadoTecla(T.DbgVendaDetalhe);
  if (Key == VK_INSERT && Shift == TShiftState()) {
    // The item grid begins its own item (after storing a header being typed);
    // in a list without documents there is none to hold it, and Insert
    // begins the document.
    const TZQuery& v = T.Arq->Venda;
    const bool semDocumento = v.Active() && v.IsEmpty() && v.State() == dsBrowse;
    if (nosItens && !semDocumento) return;
    Key = 0;
    if (nosItens) kv::DefineTag(T.BtExcluir, 1);
    if (T.BtIncluir->isEnabled()) IncluirClick(T);
    return;
  }
  TZQuery& itens = T.Arq->Itens();
  if (Key == VK_UP && (T.Arq->Venda.State() == dsInsert || itens.State() == dsInsert)) {
    if (naVenda || nosItens) {
      if (itens.State() == dsInsert) itens.Cancel();
      if (T.Arq->Venda.State() == dsInsert) T.Arq->Venda.Cancel();
      Key = 0;
    } else {
      rodaBotaoTecla(T, QStringLiteral("BtCancelar"));
    }
    return;
  }
  if (nosItens) {
    if (T.DbgVendaDetalhe->ReadOnly()) return;
    // Down on an item being typed is swallowed: the item stays in its edit and
    // the grid neither stores it nor appends a row.
    if (Key == VK_DOWN && itens.State() == dsInsert) {
      Key = 0;
      return;
    }
  } else if (naVenda) {
    if (T.DbgVenda->ReadOnly()) return;
    if (!modificadorSoTecla(Key) && colunaTecla(T.DbgVenda).compare(QLatin1String("total"), Qt::CaseInsensitive) == 0) {
      if (emEdicaoTecla(T.Arq->Venda)) T.Arq->Venda.Post();
      Key = 0;
      T.FocaCampo(QStringLiteral("DbgVendaDetalhe"), QString());
      return;
    }
  }
  if (Key == VK_TAB && focadoTecla(T.DbgRecPag)) {
    Key = 0;
    T.DbgVenda->setFocus();
    return;
  }
  if ((Key == VK_F3 || Key == VK_F4) && Shift == TShiftState()) {
    if (naVenda) cabecalhoTecla(T, Key);
    else if (nosItens && itensTecla(T, Key)) Key = 0;
    return;
  }
  if ((Key == VK_F11 || Key == VK_F12) && focadoTecla(T.DbDescontoTotal)) {
    Key = 0;
    margensTecla(T);
  }
}

void AtalhoPress(TEstoqueSaida& T, QObject* Sender, QChar& Key) {
  if (!T.Arq) return;
  if (Sender == T.SerialCompra) T.Ck10->setChecked(false);
  if (Key == u'&' && (Sender == T.FuncionarioFiltro || Sender == T.EmpresaFiltro)) {
    Key = QChar();
    static_cast<QComboBox*>(Sender)->setCurrentIndex(0);
    return;
  }
  const bool enter = Key == QChar(13), esc = Key == QChar(27);
  if (std::exchange(T.ColunaEscolhidaNaCelula, false) && enter && Sender == T.DbgVendaDetalhe) {
    Key = QChar();
    return;
  }
  if (enter && Sender == T.HistoricoFrete) {
    Key = QChar();
    rodaBotaoTecla(T, QStringLiteral("SigaFrete"));
    return;
  }
  if (enter && T.PnImprimir->isVisible()) {
    Key = QChar();
    SigaImprimirClick(T, false);
    return;
  }
  if (esc && T.PnFiltro->isVisible()) rodaBotaoTecla(T, QStringLiteral("SaidaFiltro"));
  if (Key == u'.' || Key == u',') {
    teclasmov::LugarDecimal l = teclasmov::LugarDecimal::Outro;
    if (Sender == T.DbgVendaDetalhe && tituloTecla(T.DbgVendaDetalhe) == u"Ítem") {
      l = teclasmov::LugarDecimal::ColunaItem;
    } else if (Sender == T.DbgVenda || Sender == T.DbgVendaDetalhe) {
      const TField* f = static_cast<TDBGrid*>(Sender)->SelectedField();
      if (f && (f->DataType() == ftFloat || f->DataType() == ftCurrency || f->DataType() == ftBCD))
        l = teclasmov::LugarDecimal::GradeFlutuante;
    } else if (Sender == T.DbAcrescimo || Sender == T.DbDescontoTotal || Sender == T.DbFrete ||
               Sender == T.DbIcmsFrete || Sender == T.DbImportacao) {
      l = teclasmov::LugarDecimal::EditValor;
    }
    Key = teclasmov::TeclaDecimal(Key, l);
  }
  if (esc) {
    // In a grid, Esc drops the row being typed there, as the grid itself
    // does (the key is swallowed here before the grid sees it); on a grid
    // only browsing it closes the screen.
    TDataSet* d = Sender == T.DbgVenda ? static_cast<TDataSet*>(&T.Arq->Venda)
                  : Sender == T.DbgVendaDetalhe ? static_cast<TDataSet*>(&T.Arq->Itens())
                                                : nullptr;
    Key = QChar();
    if (d && d->State() == dsBrowse) {
      if (MostraMensagem(T.Sessao().Apelido() + QStringLiteral(", deseja sair do módulo de movimentação de estoque ?"),
                         QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != u"NAO")
        T.Close();
    }
    else if (d && emEdicaoTecla(*d)) d->Cancel();
    return;
  }
  if (!enter) return;
  using W = teclasmov::ContextoEnter::Controle;
  teclasmov::ContextoEnter c;
  c.Tipo = T.Movimento.Tipo.Tipo;
  TDBGrid* grade = nullptr;
  if (Sender == T.DbChaveAcesso) c.Onde = W::ChaveAcesso;
  else if (Sender == T.DbDescontoTotal) c.Onde = W::DescontoTotal;
  else if (Sender == T.MemoDetalhe || Sender == T.MemoVenda) c.Onde = W::Memo;
  else if (Sender == T.DbgVenda) c.Onde = W::GradeCabecalho, grade = T.DbgVenda;
  else if (Sender == T.DbgVendaDetalhe) c.Onde = W::GradeItens, grade = T.DbgVendaDetalhe;
  if (grade) {
    c.Coluna = colunaTecla(grade);
    c.Indice = grade->SelectedIndex();
    c.Colunas = grade->QuantasColunasVisiveis();
  }
  TZQuery& itens = T.Arq->Itens();
  if (const TField* d = itens.Active() ? itens.FindField(QStringLiteral("descricao")) : nullptr)
    c.DescricaoVazia = d->AsString().trimmed().isEmpty();
  c.TemFinanceiro = T.Arq->RecPag.Active() && !T.Arq->RecPag.IsEmpty();
  c.PodeMudarPaga = T.Sessao().TemDireito(QStringLiteral("VendaMudaVendaPaga"));
  c.FreteVisivel = kv::Visivel(T.DbFrete);
  const teclasmov::AcaoEnter a = teclasmov::EnterMovimento(c);
  using A = teclasmov::AcaoEnter::Tipo;
  switch (a.Acao) {
    case A::Nada: return;
    case A::FocoItens: T.DbgVendaDetalhe->setFocus(); break;
    case A::ColunaCliente: T.FocaCampo(QStringLiteral("DbgVenda"), QStringLiteral("nomecliente")); break;
    case A::ProximaColuna:
      if (grade == T.DbgVendaDetalhe) proximaDigitavelTecla(grade);
      else colunasDireitaTecla(grade, 1);
      break;
    case A::ItensPrimeiraColuna:
      T.FocaCampo(QStringLiteral("DbgVendaDetalhe"), QString());
      MontaPicktList(T);
      break;
    case A::CancelaItem:
      itens.Cancel();
      T.FocaCampo(a.Foco, QString());
      break;
    case A::IncluiItem: IncluirClick(T); break;
    case A::FocoCabecalho: T.DbgVenda->setFocus(); break;
    case A::ProximoControle: kv::FocaProximo(qobject_cast<QWidget*>(Sender), true); break;
  }
  Key = QChar();
}

void MontaPicktList(TEstoqueSaida& T) {
  const teclasmov::ListasEscolha l = teclasmov::ListasEscolhaDoTipo(T.Movimento.Tipo.Tipo);
  const auto poe = [](TDBGrid* g, const QString& Campo, const QStringList& Lista) {
    for (TColumn* c : g->ColunasVisiveis())
      if (c->FieldName().compare(Campo, Qt::CaseInsensitive) == 0) c->PickList = Lista;
  };
  if (l.TipoEmissao) poe(T.DbgVenda, QStringLiteral("tipoemissaonota"), *l.TipoEmissao);
  if (l.MotivoPerda && T.Arq->Itens().Active()) poe(T.DbgVendaDetalhe, QStringLiteral("motivoperda"), *l.MotivoPerda);
}

void LigaTeclasMovimento(TEstoqueSaida& T) {
  T.OnKeyDown = [&T](QObject*, int& Key, TShiftState Shift) { AtalhoDawn(T, Key, Shift); };
  const auto press = [&T](QObject* s, QChar& k) { AtalhoPress(T, s, k); };
  QList<QWidget*> controles{T.DbgVenda, T.DbgVendaDetalhe, T.DbgRecPag, T.MemoDetalhe, T.MemoVenda,
                            T.DbChaveAcesso, T.DbFrete, T.DbIcmsFrete, T.DbImportacao, T.DbAcrescimo,
                            T.EdDescontoPercentual, T.DbDescontoTotal, T.QtConsignacaoDevolvida,
                            T.VlConsignacaoTotal};
  for (QFrame* painel : {T.PnFiltro, T.PnFrete})
    for (QWidget* w : painel->findChildren<QWidget*>())
      if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w))
        if (!qobject_cast<TImageGen*>(w) && !w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
          controles << w;
  for (QWidget* w : controles) kv::Eventos(w)->OnKeyPress = press;
  // Entering either grid prepares the pick lists after the grid's own entry.
  for (TDBGrid* g : {T.DbgVenda, T.DbgVendaDetalhe}) {
    kv::NotifyEvent antes = kv::Eventos(g)->OnEnter;
    kv::Eventos(g)->OnEnter = [&T, antes](QObject* s) {
      if (antes) antes(s);
      MontaPicktList(T);
    };
  }
}
