/*
 * Asks for the consumer's document, name and address in a modal window, and connects that window
 * and the payment screen to the code that opens them. Executar fills the fields from the session
 * and blocks until the window closes. Saving by button or by Enter goes through BtSalvarClick,
 * which checks the fields, keeps the result in gravado_ and writes it to the session.
 * InstalaTelasPagamento has to run before the registered openers are used.
 */
#include "pos/gui/CxGeralNotaPaulista.h"

#include <QApplication>

#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "fiscal/nfce/CxGeralNotaFiscalRegras.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "pos/CxCaixaPagamento.h"
#include "pos/CxGeralNotaPaulistaRegras.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/gui/CxGeralEntradaDinheiroCaixa.h"
#include "pos/gui/CxGeralPagamento.h"

TCaixaGeralNotaPaulista::TCaixaGeralNotaPaulista(QWidget* owner)
    : TCaixaGeralNotaPaulista(SessaoCaixaDoPrograma(), owner) {}

TCaixaGeralNotaPaulista::TCaixaGeralNotaPaulista(const SessaoCaixa& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("CaixaGeralNotaPaulista")), sessao_(Sessao) {
  setupUi(this);
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  for (QWidget* e : {static_cast<QWidget*>(DbCpf), static_cast<QWidget*>(DbNome), static_cast<QWidget*>(DbEndereco)})
    kv::Eventos(e)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  for (QLineEdit* e : {DbCpf, DbNome}) {
    kv::Eventos(e)->OnEnter = [](QObject* s) {
      auto* l = static_cast<QLineEdit*>(s);
      l->selectAll();
      kv::DefineCorControle(l, TColor(0x80FFFF));
    };
    kv::Eventos(e)->OnExit = [](QObject* s) { kv::DefineCorControle(static_cast<QWidget*>(s), clWhite); };
  }
  // A right click on either opens the help topic named after it.
  AjudaPeloNomeDoControle({DbCpf, DbNome});
  // Replaces the OnExit set in the loop above, so this handler has to restore the white background
  // itself before checking the number.
  kv::Eventos(DbCpf)->OnExit = [this](QObject* s) {
    kv::DefineCorControle(DbCpf, clWhite);
    DbCpfExit(s);
  };
  // A refused save returns false and leaves the window open with what was typed.
  kv::Eventos(BtSalvar)->OnClick = [this](QObject* s) {
    if (BtSalvarClick(s)) Close();
  };
  kv::Eventos(BtSair)->OnClick = [this](QObject* s) { BtSairClick(s); };
  AjustaResolucao(this);
  BtSalvar->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\gravar.bmp"))));
  BtSair->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\saida.bmp"))));
  for (QLabel* l : {LbCpf, LbNome}) {
    kv::DefineCorControle(l, sessao_.Aparencia.Cor);
    kv::DefineCorFonteControle(l, sessao_.Aparencia.CorFonte);
  }
}

// The result is empty unless BtSalvarClick accepted the data, so Sair and Esc both return no
// consumer. The address shows only when Texto is exactly "cpf"; "CPF" would hide it.
std::optional<ConsumidorVenda> TCaixaGeralNotaPaulista::Executar(const QString& Texto) {
  const ConsumidorVenda c = AbreConsumidor(sessao_, Texto);
  const bool endereco = Texto == u"cpf";
  LbEndereco->setVisible(endereco);
  DbEndereco->setVisible(endereco);
  DbCpf->setText(c.Cpf);
  DbNome->setText(c.Nome);
  // Filled even when hidden, because BtSalvarClick saves this field regardless and would otherwise
  // store an empty address.
  DbEndereco->setPlainText(c.Endereco);
  adjustSize();
  DbCpf->setFocus();
  ShowModal();
  return gravado_;
}

bool TCaixaGeralNotaPaulista::BtSalvarClick(QObject*) {
  const RecusaNotaPaulista r = ConfereConsumidor(sessao_.Apelido(), DbCpf->text(), DbNome->text());
  if (r.Campo != CampoNotaPaulista::Nenhum) {
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    (r.Campo == CampoNotaPaulista::Cpf ? static_cast<QWidget*>(DbCpf) : DbNome)->setFocus();
    return false;
  }
  // Document and name lose their outer spaces; the address is kept as typed, line breaks included.
  gravado_ = ConsumidorVenda{DbCpf->text().trimmed(), DbNome->text().trimmed(), DbEndereco->toPlainText()};
  GravaConsumidor(sessao_, *gravado_);
  return true;
}

void TCaixaGeralNotaPaulista::BtSairClick(QObject*) { Close(); }

// The number is checked when the edit is left for another field of the window;
// leaving the window (Sair) or saving (which checks it itself) is not held up,
// and the message's own window taking the focus never asks again.
void TCaixaGeralNotaPaulista::DbCpfExit(QObject*) {
  if (conferindoCpf_ || !isVisible()) return;
  QWidget* destino = QApplication::focusWidget();
  // A null destination means no widget of the program holds the focus.
  if (!destino || destino->window() != this || destino == BtSair || destino == BtSalvar) return;
  if (DocumentoConsumidorValido(DbCpf->text())) return;
  conferindoCpf_ = true;
  // The dash fills the name argument, since the name may still be empty while the document is
  // being checked.
  MostraMensagem(ConfereConsumidor(sessao_.Apelido(), DbCpf->text(), QStringLiteral("-")).Texto,
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  // The flag is still up here, so focus changes caused by the message and by this call do not
  // start another check.
  DbCpf->setFocus();
  conferindoCpf_ = false;
}

void TCaixaGeralNotaPaulista::KeyPress(QObject* Sender, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(27)) {
    Key = QChar();
    BtSairClick(Sender);
    return;
  }
  if (Key != QChar(13)) return;
  // Cleared before the field is known, so Enter in the address is consumed too, although no branch
  // below acts on it.
  Key = QChar();
  if (Sender == DbCpf) {
    if (!DocumentoConsumidorValido(DbCpf->text())) {
      MostraMensagem(ConfereConsumidor(sessao_.Apelido(), DbCpf->text(), QStringLiteral("-")).Texto,
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      return;
    }
    DbNome->setFocus();
  } else if (Sender == DbNome) {
    if (BtSalvarClick(Sender)) Close();
  }
}

void InstalaTelasPagamento() {
  DefineAberturaPagamento([](TVendaEmCurso& Venda, const ArgumentosPagamento& a) {
    DesfechoPagamento d;
    auto* p = new TCxPagamento;
    p->Executar(Venda, a, d);
    return d;
  });
  DefineAberturaNotaPaulista([](const SessaoCaixa& Sessao, const QString& Cliente) {
    TCaixaGeralNotaPaulista j(Sessao);
    return j.Executar(Cliente);
  });
  // The till's NFC-e dialog asks the consumer's document through the same window
  // (kept in the header work row it reads).
  cxnotafiscal::DefineDocumentoConsumidorNFCe([](const QString& Cliente) {
    // Uses the program's own session; the returned value can be dropped because BtSalvarClick has
    // already stored the consumer there.
    TCaixaGeralNotaPaulista j;
    j.Executar(Cliente);
  });
}
