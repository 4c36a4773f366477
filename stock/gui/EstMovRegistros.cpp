#include "stock/gui/EstMovRegistros.h"

#include <QListWidget>
#include <QTabWidget>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "customers/gui/CadFornecedor.h"
#include "customers/gui/MktCliPot.h"
#include "customers/gui/VidaCliente.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvGrade.h"
#include "products/gui/EstCad.h"
#include "stock/EstMovConsultaRegras.h"
#include "stock/gui/EstMov.h"

namespace {

ListaProdutosMovimento& listaProdutosRegistro() {
  static ListaProdutosMovimento l;
  return l;
}

// The hourglass while a register is being made; the cursor as it was after.
struct AmpulhetaRegistro {
  TCursor antes = Screen->Cursor();
  AmpulhetaRegistro() { Screen->SetCursor(crHourGlass); }
  ~AmpulhetaRegistro() { Screen->SetCursor(antes); }
};

QString cabecalhoRegistro(TEstoqueSaida& T, const char* Campo) {
  TZQuery& v = T.Arq->Venda;
  const TField* f = v.Active() && !v.IsEmpty() ? v.FindField(QLatin1String(Campo)) : nullptr;
  return f ? f->AsString() : QString();
}
QString itemRegistro(TEstoqueSaida& T, const char* Campo) {
  TZQuery& i = T.Arq->Itens();
  const TField* f = i.Active() && !i.IsEmpty() ? i.FindField(QLatin1String(Campo)) : nullptr;
  return f ? f->AsString() : QString();
}

// The F3 key as the grid would get it: the screen's keyboard first, then the
// grid's own lookups when the screen left the key.
void teclaF3Registro(TEstoqueSaida& T, TDBGrid* Grade) {
  Grade->setFocus();
  int tecla = VK_F3;
  if (T.OnKeyDown) T.OnKeyDown(&T, tecla, TShiftState());
  if (tecla == 0) return;
  if (const kv::TEventosControle* ev = kv::EventosSeHouver(Grade); ev && ev->OnKeyDown)
    ev->OnKeyDown(Grade, tecla, TShiftState());
}

// The screen hidden while another window stands in for it, shown again after.
struct EscondeRegistro {
  TEstoqueSaida& t;
  explicit EscondeRegistro(TEstoqueSaida& T) : t(T) { t.hide(); }
  ~EscondeRegistro() {
    t.show();
    t.BringToFront();
  }
};

}  // namespace

void DefineListaProdutosMovimento(ListaProdutosMovimento Lista) {
  listaProdutosRegistro() = std::move(Lista);
  if (listaProdutosRegistro())
    DefineAcaoMovimento(QStringLiteral("VerProdutos"), [](TEstoqueSaida& T) { kv::guarded([&] { VerProdutosClick(T); }); });
  else
    DefineAcaoMovimento(QStringLiteral("VerProdutos"), {});
}

void VerProdutosClick(TEstoqueSaida& T) {
  const ListaProdutosMovimento lista = listaProdutosRegistro();
  if (!lista) return;
  const ProdutoDaLista e =
      lista(T, cabecalhoRegistro(T, "empresa"), CondicaoProdutosMovimento(T.Movimento.Tipo.Texto));
  T.BringToFront();
  if (e.Codigo.trimmed().isEmpty()) return;
  T.Arq->ProdutoEscolhido(e.Codigo, e.CodigoFornecedor);
}

void BtMenuEstoqueClick(TEstoqueSaida& T) {
  {
    const AmpulhetaRegistro ampulheta;
    if (EstoqueCadastro && !EstoqueCadastro->Liberado()) EstoqueCadastro->Close();
    auto* r = new TEstoqueCadastro();
    r->JanelaRetorno = &T;
    if (kv::Tag(T.BtMenuEstoque) == 1) {
      const QString empresa = itemRegistro(T, "empresa");
      r->CodigoFiltro->setText(itemRegistro(T, "codigo"));
      QListWidget* empresas = r->CbEmpresaEstoque;
      const QList<QListWidgetItem*> achadas = empresas->findItems(empresa, Qt::MatchFixedString);
      if (!empresa.isEmpty() && !achadas.isEmpty()) {
        r->ImEmpresaEstoqueClick(r->LbEmpresaFiltro);
        for (int i = 0; i < empresas->count(); ++i) empresas->item(i)->setCheckState(Qt::Unchecked);
        achadas.first()->setCheckState(Qt::Checked);
      }
      const bool compra = T.Movimento.Tipo.Texto == QStringLiteral("Compra");
      // The panel, opened as its own button opens it (sized and centred), and its
      // filter, once the register stands (its list opens as it shows).
      r->OnShow = [r, compra, mostra = r->OnShow](QObject* s) {
        if (mostra) mostra(s);
        r->BtFiltroClick(r->BtFiltro);
        r->FiltroSigaClick(false, false);
        if (compra) r->Pagina->setCurrentWidget(r->PgCalcularPreco);
      };
    }
    Screen->SetCursor(crDefault);
    r->ShowModal();
  }
  T.BringToFront();
  T.DbgVenda->setFocus();
}

void BtMenuClienteClick(TEstoqueSaida& T) {
  const bool teste = T.Movimento.Tipo.CodigoTipo == u"W";
  const QString origem = teste ? QStringLiteral("teste") : QStringLiteral("movimento");
  const AmpulhetaRegistro ampulheta;
  VidaMostrar(cabecalhoRegistro(T, "cliente"), cabecalhoRegistro(T, "empresa"), QString(), origem,
              teste ? QStringLiteral("P") : QStringLiteral("C"), origem, &T);
  // The screen takes the keyboard back from the account centre.
  T.BringToFront();
}

void BtClientePotencialClick(TEstoqueSaida& T) {
  const AmpulhetaRegistro ampulheta;
  for (TForm* f : Screen->ListaForms())
    if (auto* c = qobject_cast<TClientePotencial*>(f); c && !c->Liberado()) c->Close();
  const QString cliente = cabecalhoRegistro(T, "cliente");
  const EscondeRegistro esconde(T);
  auto* r = new TClientePotencial();
  // The follow-up of a prospect is not made from a document.
  r->BtStandBy->setEnabled(false);
  r->BtAgendaVisita->setEnabled(false);
  Screen->SetCursor(crDefault);
  r->EditarCliente(QStringLiteral("Modal"), cliente);
}

void BtFornecedorClick(TEstoqueSaida& T) {
  const AmpulhetaRegistro ampulheta;
  // Over a screen shown modally the register waits as well: shown without
  // waiting it would be blocked behind it.
  AbreCadastroFornecedor(QString(), QString(),
                         T.windowModality() != Qt::NonModal ? QStringLiteral("M") : QString());
}

void DbgVendaDblClick(TEstoqueSaida& T) {
  const TField* f = T.DbgVenda->SelectedField();
  if (!f || !DuploCliqueCabecalhoConsulta(f->FieldName())) return;
  if (T.Arq->Venda.ReadOnly()) {
    MostraMensagem(T.Sessao().Apelido() + QStringLiteral(" essa tabela não pode ser alterada ") +
                       QStringLiteral("por imposições fiscais !!!"),
                   QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"), 0, clRed, 0, 0, T.DbgVenda);
    return;
  }
  teclaF3Registro(T, T.DbgVenda);
}

void DbgVendaDetalheDblClick(TEstoqueSaida& T) {
  const TField* f = T.DbgVendaDetalhe->SelectedField();
  if (!f) return;
  if (DuploCliqueItemConsulta(T.Movimento.Tipo.Texto, f->FieldName())) {
    teclaF3Registro(T, T.DbgVendaDetalhe);
    return;
  }
  // A purchase's sale price opens the product's price window.
  const QString coluna = f->FieldName().toLower();
  if (!T.Arq->DuploCliqueItem(f->FieldName()) && (coluna == u"precovenda" || coluna == u"cpprecovenda") &&
      cabecalhoRegistro(T, "tipo") == u"2")
    ExecutaAcaoMovimento(QStringLiteral("DuploPrecoCompra"), T);
}

void LigaRegistrosMovimento(TEstoqueSaida& T) {
  kv::Eventos(T.DbgVenda)->OnDblClick = [&T](QObject*) { kv::guarded([&] { DbgVendaDblClick(T); }); };
  kv::Eventos(T.DbgVendaDetalhe)->OnDblClick = [&T](QObject*) { kv::guarded([&] { DbgVendaDetalheDblClick(T); }); };
  // The product register opens on the item while the item grid has the focus.
  kv::TEventosControle* ev = kv::Eventos(T.DbgVendaDetalhe);
  ev->OnEnter = [&T, antes = ev->OnEnter](QObject* s) {
    kv::DefineTag(T.BtMenuEstoque, 1);
    if (antes) antes(s);
  };
  ev->OnExit = [&T, antes = ev->OnExit](QObject* s) {
    if (antes) antes(s);
    kv::DefineTag(T.BtMenuEstoque, 0);
  };
}

void InstalaRegistrosMovimento() {
  const auto guardado = [](void (*f)(TEstoqueSaida&)) {
    return [f](TEstoqueSaida& T) { kv::guarded([&] { f(T); }); };
  };
  DefineAcaoMovimento(QStringLiteral("BtMenuEstoque"), guardado(&BtMenuEstoqueClick));
  DefineAcaoMovimento(QStringLiteral("BtMenuCliente"), guardado(&BtMenuClienteClick));
  DefineAcaoMovimento(QStringLiteral("BtClientePotencial"), guardado(&BtClientePotencialClick));
  DefineAcaoMovimento(QStringLiteral("BtFornecedor"), guardado(&BtFornecedorClick));
}
