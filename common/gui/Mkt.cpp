/*
 * Draws the splash picture in code and shows it beside a gauge of the start-up steps. The
 * constructor lays out the window, paints the picture and runs FormCreate, which scales the form
 * and stores the version text in the global VersaoAbertura. Start-up code then calls Avanca after
 * a finished step to move the gauge.
 */
#include "common/gui/Mkt.h"

#include <QLinearGradient>
#include <QPainter>

#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvDialogo.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"

QString VersaoAbertura;

QPixmap DesenhaAbertura() {
  QPixmap p(329, 201);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient faixa(0, 0, 0, 201);
  faixa.setColorAt(0, QColor(0, 0, 128));
  faixa.setColorAt(1, QColor(70, 130, 200));
  g.setBrush(faixa);
  g.setPen(Qt::NoPen);
  g.drawRoundedRect(QRect(0, 0, 329, 201), 12, 12);
  g.setPen(Qt::white);
  g.setFont(kv::Fonte(QStringLiteral("Arial"), 40, true));
  g.drawText(QRect(0, 40, 329, 60), Qt::AlignCenter, QStringLiteral("Kelvor"));
  g.setFont(kv::Fonte(QStringLiteral("Arial"), 24, false));
  g.drawText(QRect(0, 98, 329, 40), Qt::AlignCenter, QStringLiteral("Caixa"));
  g.setFont(kv::Fonte(QStringLiteral("Arial"), 13, false));
  g.drawText(QRect(0, 150, 329, 30), Qt::AlignCenter, QStringLiteral("Frente de Caixa e Gestão de Lojas"));
  return p;
}

TMarketing::TMarketing(QWidget* owner) : TForm(owner, QStringLiteral("Marketing")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  ImAbertura->setPixmap(DesenhaAbertura());
  Andamento->SetKind(gkVerticalBar);
  Andamento->SetBackColor(clWhite);
  Andamento->SetForeColor(8404992);
  Andamento->setFont(kv::Fonte(QStringLiteral("Arial"), 19, true));
  // Thirteen calls of Avanca, at 1 each, fill the gauge; adding or dropping a start-up step
  // changes this number.
  Andamento->SetMaxValue(13);
  OnShow = [this](QObject* s) { FormShow(s); };
  FormCreate(this);
}

void TMarketing::FormCreate(QObject*) {
  AjustaResolucao(this);
  // The version goes on the splash's caption; it is not put to the user in a
  // box of its own, which an unattended till would wait on at every start.
  VersaoAbertura = VersaoExecutavel();
}

void TMarketing::FormShow(QObject*) {
  ImAbertura->repaint();
  adjustSize();
}

void TMarketing::Avanca() {
  Andamento->AddProgress(1);
  // Start-up work holds the main thread, so the gauge could stay unpainted between steps unless
  // waiting events ran here.
  Application->ProcessMessages();
}
