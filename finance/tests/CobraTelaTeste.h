#pragma once
// The fixture of the collection screen's tests: the accounts fixture with five
// overdue receivables of JOAO and MARIA in two companies (10, 45, 70 and 95
// days late and one of 2 days that the default filter leaves out), one paid,
// two occurrence kinds, JOAO's phones; the screen opened by the menu's opener
// and helpers that click and read its grids as a clerk sees them.
#include <QCoreApplication>
#include <QTest>

#include "finance/gui/Cobra.h"
#include "finance/tests/CprContasTeste.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvGrade.h"
#include "tables/gui/UntFuncoesTabelas.h"

namespace kvtest {

class CobraTela : public CprContasTeste {
protected:
  void SetUp() override {
    CprContasTeste::SetUp();
    for (const char* t : {"ocorreu", "ocorreuhst", "taboco"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("insert into taboco (ocorrencia) values ('LIGOU'),('PROMETEU PAGAR')");
    p.executa("insert into recpag (tipo,empresa,cliente,documento,datadocumento,datavencimento,valorprevisto) values "
              "('2','LOJA','JOAO','J10','2026-05-01','2026-06-05',100),"    // 10 days
              "('2','LOJA','JOAO','J45','2026-04-01','2026-05-01',200),"    // 45 days
              "('2','FILIAL','MARIA','M70','2026-03-01','2026-04-06',300),"  // 70 days
              "('2','LOJA','MARIA','M95','2026-02-01','2026-03-12',400),"    // 95 days
              "('2','LOJA','MARIA','M02','2026-06-01','2026-06-13',50),"     // 2 days: not listed
              "('4','LOJA','JOAO','PAGO','2026-01-01','2026-02-01',70)");
    p.executa("update recpag inner join cliente on recpag.cliente=cliente.fantasia set recpag.id_cliente="
              "cliente.id_cliente");
    p.executa("update cliente set celular='71999990000',celularcob='71988880000',fonecomercial='7133330000' "
              "where fantasia='JOAO'");
  }
  void TearDown() override {
    if (CobrancaAberta()) CobrancaAberta()->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DefineAberturaCobranca({});
    CprContasTeste::TearDown();
  }
  TCobranca* abre(const QString& Registro = QString()) {
    AbreCobranca(Registro);
    if (CobrancaAberta()) {
      CobrancaAberta()->setGeometry(0, 0, 1366, 740);
      QCoreApplication::processEvents();
      CobrancaAberta()->MontaDbg();
    }
    return CobrancaAberta();
  }
  static int coluna(TDBGrid* g, const char* Campo) {
    const QList<TColumn*> c = g->ColunasVisiveis();
    for (int i = 0; i < c.size(); ++i)
      if (c[i]->FieldName().compare(QLatin1String(Campo), Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  static QPoint centro(TDBGrid* g, int Linha, const char* Campo) {
    return g->visualRect(g->model()->index(Linha, coluna(g, Campo))).center();
  }
  static void duplo(TDBGrid* g, int Linha, const char* Campo) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, centro(g, Linha, Campo));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, centro(g, Linha, Campo));
    QCoreApplication::processEvents();
  }
  static QStringList documentos(TCobranca* t) {
    QStringList r;
    TDataSet* d = t->Arquivos->RecPag.get();
    for (d->First(); !d->Eof(); d->Next()) r << d->FieldByName(QStringLiteral("documento"))->AsString();
    d->First();
    return r;
  }
  // The background the grid paints for a cell.
  static QColor fundo(TDBGrid* g, int Linha) {
    const QImage img = g->viewport()->grab().toImage();
    const QRect r = g->visualRect(g->model()->index(Linha, coluna(g, "valorprevisto")));
    return img.pixelColor(r.left() + 2, r.top() + 2);
  }
};

}  // namespace kvtest
