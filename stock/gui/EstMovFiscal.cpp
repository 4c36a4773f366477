/*
 * Opens the electronic fiscal documents of the movement in focus. The three note handlers read the
 * row, refuse with a message what cannot be issued, fill a small structure with company, number
 * and item order, and open the fiscal screen with this one as its caller. Afterwards
 * voltaDoFiscalMov rebuilds the list and finds the movement by the recno taken beforehand. The
 * accountant's export and the purchase entry from XML do not depend on the row in focus.
 */
#include "stock/gui/EstMovFiscal.h"

#include <QApplication>

#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/nfce/NFCeAbertura.h"
#include "fiscal/nfe/NfeAbertura.h"
#include "fiscal/nfe/NfeContabilidade.h"
#include "fiscal/nfe/NfeEntradaXml.h"
#include "fiscal/nfse/NFSeAbertura.h"
#include "platform/KvArquivos.h"
#include "platform/KvAbort.h"
#include "platform/KvImpressoras.h"
#include "stock/EstMovFiscalRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/gui/EstMov.h"

namespace {

// Gives empty text when the list is closed, has no rows or lacks the field. The handlers therefore
// treat an empty "numero" as nothing to issue and return silently.
QString campoFiscalMov(TEstoqueSaida& T, const char* nome) {
  TField* f = T.Arq->Venda.FindField(QString::fromLatin1(nome));
  return f && T.Arq->Venda.Active() && !T.Arq->Venda.IsEmpty() ? f->AsString() : QString();
}

// After a fiscal screen: the list rebuilt, the same movement focused again.
void voltaDoFiscalMov(TEstoqueSaida& T, const QString& recno) {
  // Undoes the minimising that BtNfeSeClick does before its screen opens.
  T.SetWindowState(wsMaximized);
  T.MontaMovimento(T.Movimento.Lista.CampoOrdem.isEmpty() ? QStringLiteral("data") : T.Movimento.Lista.CampoOrdem);
  if (!recno.isEmpty()) T.Arq->Venda.Locate(QStringLiteral("recno"), recno);
  T.DbgVendaDetalhe->setFocus();
  // The focus passes through the items grid and ends on the list.
  T.DbgVenda->setFocus();
}

// A movement whose nf holds no digit: refused on its nf column (true).
bool recusaNumeroFiscalMov(TEstoqueSaida& T) {
  const QString recusa = movfiscal::RecusaNumeroFiscal(T.Sessao().Apelido(), campoFiscalMov(T, "nf"));
  if (recusa.isEmpty()) return false;
  T.FocaCampo(QStringLiteral("DbgVenda"), QStringLiteral("nf"));
  MostraMensagem(recusa, QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
  return true;
}

// The checks run in order: payments, address number, note number. Each refusal returns before the
// fiscal screen is opened, so the list is then neither rebuilt nor moved.
void BtNfeClick(TEstoqueSaida& T) {
  const QString numero = campoFiscalMov(T, "numero"), empresa = campoFiscalMov(T, "empresa");
  const QString cliente = campoFiscalMov(T, "cliente"), recno = campoFiscalMov(T, "recno");
  if (numero.isEmpty()) return;
  const SessaoMovimento& s = T.Sessao();
  TZConnection* rede = s.Base.Rede;
  // A supplier's document skips the question about payments, and its address is looked up in
  // fornec instead of cliente.
  const bool fornecedor = movfiscal::DocumentoDeFornecedor(numero);
  if (!fornecedor) {
    // A closed payments query counts as having no payments.
    const bool semEntradas = !T.Arq->RecPag.Active() || T.Arq->RecPag.IsEmpty();
    if (movfiscal::PerguntaSemEntradas(semEntradas, T.Movimento.Tipo.Texto)) {
      if (MostraMensagem(s.Apelido() + QStringLiteral(", não existe pagamentos associados deseja gerar mesmo assim ?"),
                         QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != u"SIM")
        return;
      // Reached when the user answered "SIM": the choice to issue without payments is recorded
      // with the document number.
      GravaLog(AutorLogDaSessao(s.Base), QStringLiteral("Nfe sem financeiro"),
               QStringLiteral("Emissão de Nfe sem financeiro associado, informado ao usuário que forma de pagamento "
                              "será (a vista) ") +
                   numero);
    }
  }
  // The recipient's address number, from its register: the party of the
  // movement's company, else the first entered of the name (the one the note
  // is addressed to).
  TZQuery q(rede);
  // The select itself has just :f; the appended EmpresaPrimeiroSql brings the :empresa filled in
  // below. Removing one means removing the other.
  q.SQL.SetText((fornecedor ? QStringLiteral("select numero from fornec where fantasia=:f")
                            : QStringLiteral("select numero from cliente where fantasia=:f")) +
                EmpresaPrimeiroSql());
  q.ParamByName(QStringLiteral("f"))->SetAsString(cliente);
  q.ParamByName(QStringLiteral("empresa"))->SetAsString(empresa);
  q.Open();
  // A party that is not registered gives the same empty text as one without a number, and
  // RecusaNumeroEndereco judges both alike.
  const QString nro = q.IsEmpty() ? QString() : q.Fields(0)->AsString();
  const QString recusa = movfiscal::RecusaNumeroEndereco(s.Apelido(), nro, fornecedor);
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
    T.DbgVenda->setFocus();
    return;
  }
  if (recusaNumeroFiscalMov(T)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  nfetela::MovimentoNFe m;
  m.Empresa = empresa;
  m.Numero = numero;
  // The field of the last title click on the items grid, so the note can follow the order seen on
  // screen; it is empty if none was set.
  m.Ordem = T.Movimento.Lista.CampoOrdemItens;
  m.Chamador = &T;
  // The wait cursor is an application-wide override, so it is taken off before the fiscal screen
  // opens and does not stay over it.
  QApplication::restoreOverrideCursor();
  nfetela::AbreNotaFiscalEletronica(m);
  voltaDoFiscalMov(T, recno);
}

void BtNfcClick(TEstoqueSaida& T) {
  const QString numero = campoFiscalMov(T, "numero"), empresa = campoFiscalMov(T, "empresa");
  const QString recno = campoFiscalMov(T, "recno");
  if (numero.isEmpty()) return;
  // Missing payments go to a refusal rule here, whereas BtNfeClick lets the user go on after a
  // question. A closed payments query is again the same as an empty one.
  const QString recusa =
      movfiscal::RecusaNFCeSemEntradas(T.Sessao().Apelido(), !T.Arq->RecPag.Active() || T.Arq->RecPag.IsEmpty());
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
    T.DbgVenda->setFocus();
    return;
  }
  if (recusaNumeroFiscalMov(T)) return;
  // The NFC-e screen takes the consumer note's printer as the program's current
  // one; the printer this screen had is current again afterwards.
  const int impressora = kv::impressao::IndiceAtual();
  // Filled after the printer index was saved above, since opening the screen may change it.
  nfcetela::MovimentoNFCe m;
  m.Empresa = empresa;
  m.Numero = numero;
  m.Ordem = T.Movimento.Lista.CampoOrdemItens;
  m.Chamador = &T;
  nfcetela::AbreNFCeMovimento(m);
  voltaDoFiscalMov(T, recno);
  if (kv::impressao::IndiceAtual() != impressora) kv::impressao::DefineIndiceAtual(impressora);
}

// The customer is always sought in cliente, with no supplier case. The movement type's code also
// takes part in the refusal over the address number.
void BtNfeSeClick(TEstoqueSaida& T) {
  const QString numero = campoFiscalMov(T, "numero"), empresa = campoFiscalMov(T, "empresa");
  const QString cliente = campoFiscalMov(T, "cliente"), recno = campoFiscalMov(T, "recno");
  if (numero.isEmpty()) return;
  const SessaoMovimento& s = T.Sessao();
  TZQuery q(s.Base.Rede);
  // The customer of the movement's company, else the first entered of the name.
  q.SQL.SetText(QStringLiteral("select numero from cliente where fantasia=:f") + EmpresaPrimeiroSql());
  q.ParamByName(QStringLiteral("f"))->SetAsString(cliente);
  q.ParamByName(QStringLiteral("empresa"))->SetAsString(empresa);
  q.Open();
  const QString recusa = movfiscal::RecusaNumeroEnderecoNFSe(s.Apelido(), T.Movimento.Tipo.CodigoTipo,
                                                              q.IsEmpty() ? QString() : q.Fields(0)->AsString());
  if (!recusa.isEmpty()) {
    MostraMensagem(recusa, QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  // The batch and its files live in the program folder's "Arquivos".
  const QString arquivos = CaminhoPrograma(QStringLiteral("Arquivos"));
  // mkpath creates missing parent folders and also succeeds when the folder is already there, so
  // the message appears just when it cannot be created.
  if (!QDir().mkpath(arquivos)) {
    MostraMensagem(s.Apelido() + QStringLiteral(", é necessário a existência da pasta de Arquivos atualizado no "
                                                "seguinte caminho:") +
                       arquivos,
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  // Done after the last refusal, because voltaDoFiscalMov is what brings the window back; an
  // earlier return would leave it minimised.
  T.SetWindowState(wsMinimized);
  nfse::MovimentoNFSe m;
  m.Empresa = empresa;
  m.Numero = numero;
  m.Parte = cliente;
  m.Ordem = T.Movimento.Lista.CampoOrdemItens;
  m.Chamador = &T;
  nfse::AbreNFSe(m);
  voltaDoFiscalMov(T, recno);
}

}  // namespace

void InstalaFiscalMovimento() {
  // Each action runs inside kv::guarded, as the list filter's buttons do.
  DefineAcaoMovimento(QStringLiteral("BtNfe"), [](TEstoqueSaida& T) { kv::guarded([&T] { BtNfeClick(T); }); });
  DefineAcaoMovimento(QStringLiteral("BtNfeSe"), [](TEstoqueSaida& T) { kv::guarded([&T] { BtNfeSeClick(T); }); });
  DefineAcaoMovimento(QStringLiteral("BtNfc"), [](TEstoqueSaida& T) { kv::guarded([&T] { BtNfcClick(T); }); });
  DefineAcaoMovimento(QStringLiteral("BtGerarXml"), [](TEstoqueSaida&) { nfetela::AbreJanelaContabilidade(); });
  // "Captura e lança compra...": the purchase entry from a supplier's XML; the
  // purchase posted is shown in the list.
  DefineAcaoMovimento(QStringLiteral("BtCapturaXmlCompra"), [](TEstoqueSaida& T) {
    kv::guarded([&T] {
      nfeentrada::AberturaEntradaXml a;
      a.Sessao = &T.Sessao();
      a.Chamador = &T;
      const QString numero = nfeentrada::AbreEntradaXml(a);
      // An empty number means no purchase was posted, and the list is left alone. Otherwise
      // DefineNota comes first, so that the search runs on the renewed list.
      if (numero.isEmpty()) return;
      T.DefineNota();
      T.Arq->Venda.Locate(QStringLiteral("numero"), numero);
    });
  });
}
