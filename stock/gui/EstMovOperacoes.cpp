#include "stock/gui/EstMovOperacoes.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QRadioButton>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasDireitosForm.h"
#include "customers/gui/VidaCliente.h"
#include "platform/KvCor.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvImageGen.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovTeclas.h"

namespace {

// The delete button's state as the list's opening left it, kept while the
// item grid has changed it.
const char* const kExcluirDaLista = "kvExcluirDaLista";

// The header as its save was refused on entering the items (its values, the
// control and the column the refusal put the focus on): until the clerk
// changes the header, the items entered again (the focus coming back as the
// message closes, a click) do not store it again, and the focus goes back to
// the field the refusal named.
const char* const kRecusaValores = "kvRecusaCabecalhoValores";
const char* const kRecusaCampo = "kvRecusaCabecalhoCampo";
const char* const kRecusaColuna = "kvRecusaCabecalhoColuna";
const char* const kGravandoCabecalho = "kvGravandoCabecalho";

QStringList retratoCabecalhoOperacoes(const TDataSet& v) {
  QStringList r;
  for (int i = 0; i < v.FieldCount(); ++i) r << v.Fields(i)->AsString();
  return r;
}

}  // namespace

// The delete button acts on the document again, with the state the list gave it.
static void excluiDocumentoMovimento(TEstoqueSaida& Tela) {
  if (kv::Tag(Tela.BtExcluir) == 2) {
    const QVariant v = Tela.BtExcluir->property(kExcluirDaLista);
    if (v.isValid()) Tela.BtExcluir->setEnabled(v.toBool());
  }
  kv::DefineTag(Tela.BtExcluir, 1);
}

void DbgVendaEnter(TEstoqueSaida& Tela) {
  excluiDocumentoMovimento(Tela);
  TZQuery& itens = Tela.Arq->Itens();
  if (itens.State() == dsEdit || itens.State() == dsInsert) itens.Cancel();
}

void DbgVendaDetalheEnter(TEstoqueSaida& Tela) {
  if (kv::Tag(Tela.BtExcluir) != 2) Tela.BtExcluir->setProperty(kExcluirDaLista, Tela.BtExcluir->isEnabled());
  kv::DefineTag(Tela.BtExcluir, 2);
  // The customer's price list of a document reopened, for the items typed next.
  kv::guarded([&Tela] { Tela.Arq->LePrecoCliente(); });
  const SessaoMovimento& s = Tela.Sessao();
  const DireitoExcluirItem d = DireitoDeExcluirItem(Tela.Movimento.Tipo.Texto);
  if (d.Grupo != 0) {
    const bool pode = d.SoDoTipo ? s.TemDireito(d.Direito)
                                 : s.TemDireito(QStringLiteral("movimentoexcluiritem")) || s.TemDireito(d.Direito);
    HabilitaBotao(Tela.BtExcluir, pode ? QStringLiteral("true") : QStringLiteral("false"), QStringLiteral("40"),
                  [&s](const QString& k) { return s.TemDireito(k); });
    if (d.Grupo == 1) Tela.Arq->ExclusaoItemLiberada = Tela.BtExcluir->isEnabled();
  } else {
    Tela.Arq->ExclusaoItemLiberada = Tela.BtExcluir->isEnabled();
  }
  // A header being typed is stored before its items are: a refusal leaves it in
  // edit with the list focused.
  TZQuery& v = Tela.Arq->Venda;
  if (v.State() == dsEdit || v.State() == dsInsert) {
    const QStringList retrato = retratoCabecalhoOperacoes(v);
    if (Tela.property(kRecusaValores).toStringList() == retrato) {
      // Refused as it is: told once already, the clerk goes back to the field.
      auto* campo = Tela.findChild<QWidget*>(Tela.property(kRecusaCampo).toString());
      if (!campo) campo = Tela.DbgVenda;
      const int coluna = Tela.property(kRecusaColuna).toInt();
      if (campo == Tela.DbgVenda && coluna >= 0) Tela.DbgVenda->SetSelectedIndex(coluna);
      campo->setFocus();
      return;
    }
    Tela.setProperty(kRecusaValores, QVariant());
    // Entered again while its refusal is still on the screen: one save at a time.
    if (Tela.property(kGravandoCabecalho).toBool()) return;
    Tela.setProperty(kGravandoCabecalho, true);
    bool gravou = false;
    kv::guarded([&] {
      v.Post();
      gravou = true;
    });
    Tela.setProperty(kGravandoCabecalho, false);
    if (!gravou && (v.State() == dsEdit || v.State() == dsInsert)) {
      // The control the refusal focused (the grid, not its cell's editor); the
      // header's list when it named none.
      QWidget* foco = Tela.focusWidget();
      for (QWidget* w = foco; w && w != &Tela; w = w->parentWidget())
        if (qobject_cast<TDBGrid*>(w)) {
          foco = w;
          break;
        }
      if (!foco || foco == Tela.DbgVendaDetalhe || Tela.DbgVendaDetalhe->isAncestorOf(foco)) foco = Tela.DbgVenda;
      Tela.setProperty(kRecusaValores, retratoCabecalhoOperacoes(v));
      Tela.setProperty(kRecusaCampo, foco->objectName());
      Tela.setProperty(kRecusaColuna, foco == Tela.DbgVenda ? Tela.DbgVenda->SelectedIndex() : -1);
      foco->setFocus();
    }
  }
}

void IncluirClick(TEstoqueSaida& Tela) {
  if (!Tela.BtIncluir->isEnabled()) return;
  Tela.Movimento.Lista.CampoOrdemItens = QStringLiteral("recno");
  kv::guarded([&Tela] {
    if (kv::Tag(Tela.BtExcluir) == 2) {
      Tela.Arq->IncluiLinha(Tela.Arq->Itens());
      return;
    }
    // The newest documents first, then the new one.
    Tela.Ck10->setChecked(true);
    Tela.CbOrdem->setCurrentIndex(Tela.CbOrdem->findText(QStringLiteral("Recno")));
    Tela.CkDecrescente->setChecked(true);
    Tela.Movimento.Lista.ListaCurta = true;
    Tela.Movimento.Lista.SentidoOrdem = QStringLiteral("desc");
    Tela.MontaMovimento(QStringLiteral("recno"));
    kv::DefineTag(Tela.BtExcluir, 1);
    Tela.Arq->IncluiLinha(Tela.Arq->Venda);
    Tela.DbgVenda->setFocus();
  });
}

void BtExcluirClick(TEstoqueSaida& Tela) {
  kv::guarded([&Tela] { Tela.Arq->Exclui(); });
}

void GravarClick(TEstoqueSaida& Tela) {
  kv::guarded([&Tela] {
    TZQuery& itens = Tela.Arq->Itens();
    TZQuery& v = Tela.Arq->Venda;
    const auto pendente = [](TZQuery& d) { return d.State() == dsEdit || d.State() == dsInsert; };
    if (pendente(itens)) {
      itens.Post();
      if (pendente(v)) v.Post();
      Tela.DbgVendaDetalhe->setFocus();
      return;
    }
    if (pendente(v)) v.Post();
  });
}

void BtCancelarClick(TEstoqueSaida& Tela) {
  kv::guarded([&Tela] {
    for (TZQuery* d : {&Tela.Arq->Itens(), &Tela.Arq->Venda})
      if (d->State() == dsEdit || d->State() == dsInsert) d->Cancel();
  });
}

void CampoDocumentoEnter(TEstoqueSaida& Tela, QWidget* Campo) {
  // The freight kept in its own row: the header being typed is stored first.
  TZQuery& v = Tela.Arq->Venda;
  const auto pendente = [](TZQuery& d) { return d.State() == dsEdit || d.State() == dsInsert; };
  if (Campo == Tela.DbFrete && Tela.DbFrete->DataSource() == &Tela.Arq->DsFrete && pendente(v)) {
    bool gravou = false;
    kv::guarded([&] {
      v.Post();
      gravou = true;
    });
    if (!gravou && pendente(v)) {
      Tela.DbgVenda->setFocus();
      return;
    }
  }
  // An item still being typed is stored before the document's own values are
  // touched, so what is typed here counts it; refused, the clerk goes back to it.
  TZQuery& itens = Tela.Arq->Itens();
  if (pendente(itens)) {
    bool gravou = false;
    kv::guarded([&] {
      itens.Post();
      gravou = true;
    });
    if (!gravou && pendente(itens)) {
      Tela.DbgVendaDetalhe->setFocus();
      return;
    }
    // The stored item's effects put the item grid back in focus: the clerk
    // goes on where he clicked.
    excluiDocumentoMovimento(Tela);
    if (QApplication::focusWidget() != Campo && Campo->isVisible() && Campo->isEnabled()) Campo->setFocus();
    return;
  }
  excluiDocumentoMovimento(Tela);
}

void LigaOperacoesMovimento(TEstoqueSaida& Tela) {
  kv::DefineTag(Tela.BtExcluir, 1);
  kv::Eventos(Tela.DbgVenda)->OnEnter = [&Tela](QObject*) { DbgVendaEnter(Tela); };
  kv::Eventos(Tela.DbgVendaDetalhe)->OnEnter = [&Tela](QObject*) { DbgVendaDetalheEnter(Tela); };
  // The item's detail belongs to the items; the observation and the totals to the document.
  kv::Eventos(Tela.MemoDetalhe)->OnEnter = [&Tela](QObject*) { DbgVendaDetalheEnter(Tela); };
  for (QWidget* w : std::initializer_list<QWidget*>{Tela.MemoVenda, Tela.DbFrete, Tela.DbIcmsFrete, Tela.DbImportacao,
                                                    Tela.DbAcrescimo, Tela.DbDescontoTotal})
    kv::Eventos(w)->OnEnter = [&Tela, w](QObject*) { CampoDocumentoEnter(Tela, w); };
  // The freight typed in its own row is stored on leaving it.
  kv::Eventos(Tela.DbFrete)->OnExit = [&Tela](QObject*) {
    TZQuery& f = Tela.Arq->Frete;
    if (Tela.DbFrete->DataSource() == &Tela.Arq->DsFrete && (f.State() == dsEdit || f.State() == dsInsert))
      kv::guarded([&f] { f.Post(); });
  };
}

ClienteChamado ChamaCliente(TEstoqueSaida& Tela, const QString& Tipo) {
  TZQuery& v = Tela.Arq->Venda;
  const auto texto = [&v](const char* n) {
    const TField* f = v.Active() ? v.FindField(QLatin1String(n)) : nullptr;
    return f ? f->AsString() : QString();
  };
  const QString codigo = texto("tipo").trimmed();
  // A customer named on a fiscal document stays as the document has him.
  if (!texto("nf").trimmed().isEmpty() && codigo.size() == 1 && QStringLiteral("01568A").contains(codigo)) {
    MostraMensagem(Tela.Sessao().Apelido() + QStringLiteral(" não é possível alterar o nome do ") +
                       QStringLiteral("cliente com documento fiscal associado !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    Tela.FocaCampo(QStringLiteral("DbgVenda"), QString());
    return {};
  }
  const bool teste = codigo == u"W" || codigo == u"3";
  const QString origem = teste ? QStringLiteral("teste") : QStringLiteral("movimento");
  Tela.SetWindowState(wsMinimized);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TClienteEscolhido e;
  try {
    e = VidaMostrar(texto("cliente"), texto("empresa"), QString(), origem,
                    teste ? Tipo : QStringLiteral("C"), origem);
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  ClienteChamado c;
  c.Cliente = e.Nome;
  c.IdCliente = e.IdCliente;
  c.IdClientePotencial = e.IdClientePotencial;
  return c;
}

void InstalaOperacoesMovimento() {
  DefineAcaoMovimento(QStringLiteral("BtIncluir"), [](TEstoqueSaida& T) { IncluirClick(T); });
  DefineAcaoMovimento(QStringLiteral("BtExcluir"), [](TEstoqueSaida& T) { BtExcluirClick(T); });
  DefineAcaoMovimento(QStringLiteral("BtGravar"), [](TEstoqueSaida& T) { GravarClick(T); });
  DefineAcaoMovimento(QStringLiteral("BtCancelar"), [](TEstoqueSaida& T) { BtCancelarClick(T); });
  // F3 and F4 on the header's client and recipient columns.
  DefineChamaClienteMovimento(ChamaCliente);
}
