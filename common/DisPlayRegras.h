#pragma once
// The rules of the message dialog (common/DisPlay) that need no window: the
// colours a text colour picks, what each kind of message shows, what the display
// modes change, the size of the dialog for a text and the captions of the
// countdown. Plain values in, plain values out; the dialog applies them.
#include <QString>
#include <functional>

#include "platform/KvCor.h"

// The colours of a message: the panel's (and the memo's) and the text's.
struct CoresMensagem {
  TColor painel = clBtnFace;
  TColor texto = clBlack;
};
// Yellow or white text on black; red text turns white on maroon; navy and green
// text turn white on a panel of their own colour; any other colour keeps the
// form's face colour behind it.
CoresMensagem CoresDaMensagem(TColor CorFonte);
// The text colour a message is shown in: every question titled "Responda-me"
// is yellow on black, whatever colour its caller gave, so that the user meets
// one look for every question; any other message keeps its caller's colour.
TColor CorDaMensagem(const QString& Tipo, const QString& Titulo, TColor CorFonte);

// What a kind shows: the question picture or the notice picture; the yes/no pair
// or the OK button. "?" is a question, "ERRO1" a question with the notice
// picture, every other kind (compared case-sensitively, so "Ok" too) a notice.
struct ConteudoMensagem {
  bool interrogacao = false;  // the question picture; otherwise the notice picture
  bool simNao = false;        // the "Sim" and "Não" buttons; otherwise the OK button
  bool informacao = false;    // the notice tells of a success: the information picture, not the warning
};
// A notice titled "Sucesso" or written in green (the colour of what went well)
// is information; every other notice warns.
ConteudoMensagem ConteudoDaMensagem(const QString& Tipo, const QString& Titulo = QString(), TColor CorFonte = clBlack);

// The display mode the caller passes as Linhas: -1 opens with the focus on
// "Sim", 5000 keeps "Sim" first in the tab order, 1234 lets other windows come
// over the dialog; every other value keeps it on top.
struct ModoMensagem {
  bool focaSim = false;
  bool simPrimeiro = false;
  bool ficaNoTopo = true;
};
ModoMensagem ModoDaMensagem(int Linhas);

// The width in pixels of the widest line of the text, each line (ended by CR LF,
// LF or CR) measured by LarguraDaLinha in the dialog's font.
int LarguraDoTexto(const QString& Texto, const std::function<int(const QString& Linha)>& LarguraDaLinha);

// The size of the dialog for a message.
struct TamanhoMensagem {
  int largura = 0;
  int altura = 0;
  int linhas = 0;  // lines of text the height is made for
};
// The measures of the dialog its size depends on, in pixels.
struct MedidasMensagem {
  int larguraFigura = 0;   // the picture
  int larguraBotoes = 0;   // the buttons of the kind side by side, with the gap between them
  int alturaResposta = 0;  // the button row
  int larguraTela = 0;     // the screen
};
// LarguraTexto is the text's width (LarguraDoTexto). A text below 80 characters
// is two lines high and as wide as itself plus the picture and 60 (or Largura +
// 20 when the caller gives one); a longer one is the picture + 450 wide (or
// Largura) and n div 70 + 2 lines high. A question is at least 200 wide, and
// Linhas above 0 (other than 5000) makes the dialog at least 600 wide. No dialog
// is narrower than its buttons with 12 pixels on each side, so a short question
// never cuts its "Não" button. Each line is 19 pixels (25 on screens wider than
// 800) besides the margins and the button row.
TamanhoMensagem TamanhoDaMensagem(const QString& Texto, int LarguraTexto, const QString& Tipo, int Linhas, int Largura,
                                  const MedidasMensagem& Medidas);

// The text the memo shows: the message with an empty line above and below.
QString TextoDoMemo(const QString& Texto);

// The captions of the buttons while the countdown runs, with the seconds left.
QString LegendaSimContagem(int Segundos);
QString LegendaOkContagem(int Segundos);
