/*
 * Computes window sizes and positions as plain numbers and picks a film by its file on disk.
 * SorteiaLugar's place is drawn first, and PosicionaFilme later combines it with the film's real
 * size. The random source is a parameter, so a fixed one makes film and place repeatable.
 */
#include "maintenance/FilmeRegras.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/KvArquivos.h"

namespace kv::filme {

JanelaFoto TamanhoJanelaFoto(int LarguraFoto, int AlturaFoto, int LarguraTela, int AlturaTela) {
  JanelaFoto j;
  // On a 1920-wide screen a 1840-wide picture gets a 1920 window without scrolling; at 1841 the
  // window drops to 1840 and scrolls.
  j.RolaHorizontal = LarguraFoto > LarguraTela - 80;
  j.Largura = j.RolaHorizontal ? LarguraTela - 80 : LarguraFoto + 80;
  j.RolaVertical = AlturaFoto > AlturaTela - 80;
  j.Altura = j.RolaVertical ? AlturaTela - 80 : AlturaFoto + 80;
  return j;
}

Sorteio SorteioDoSistema() {
  return [](int Limite) { return Limite <= 0 ? 0 : QRandomGenerator::global()->bounded(Limite); };
}

QString ArquivoFilme(int Numero) {
  return QStringLiteral("\\quastro") + QString::number(Numero) + QStringLiteral(".avi");
}

QList<int> FilmesPresentes() {
  QList<int> presentes;
  for (int n = PrimeiroFilme; n <= UltimoFilme; ++n)
    if (QFileInfo(CaminhoPrograma(ArquivoFilme(n))).isFile()) presentes << n;
  // Numbers may have gaps, so callers must use the values, not the positions.
  return presentes;
}

namespace {
// A draw of the source kept inside [0, Limite), whatever the source answers.
int sorteiaFilmeAte(const Sorteio& Sorteia, int Limite) {
  if (Limite <= 0) return 0;
  const int r = Sorteia(Limite);
  return r < 0 ? 0 : (r >= Limite ? Limite - 1 : r);
}
}  // namespace

int EscolheFilme(const QList<int>& Presentes, const Sorteio& Sorteia) {
  if (Presentes.isEmpty()) return 0;
  return Presentes.at(sorteiaFilmeAte(Sorteia, static_cast<int>(Presentes.size())));
}

LugarFilme SorteiaLugar(int LarguraTela, int AlturaTela, int LarguraPainel, int AlturaPainel, const Sorteio& Sorteia) {
  LugarFilme l;
  l.Deslocamento = sorteiaFilmeAte(Sorteia, LarguraTela - LarguraPainel);
  // A panel too tall for the screen makes this limit negative, which gives top 0.
  l.Topo = sorteiaFilmeAte(Sorteia, AlturaTela - AlturaPainel - 40);
  return l;
}

JanelaFilme PosicionaFilme(const LugarFilme& Lugar, int DireitaVideo, int BaseVideo, int LarguraTela) {
  JanelaFilme j;
  j.Largura = DireitaVideo + 5;
  j.Altura = BaseVideo + 5;
  j.Topo = Lugar.Topo;
  // Screen 1024, film window 640, offset 100: 192 + 50 = 242.
  j.Esquerda = (LarguraTela - j.Largura) / 2 + Lugar.Deslocamento / 2;
  return j;
}

QString MensagemFalhaFilme(const QString& Erro) {
  return QStringLiteral(
             "não foi possível tocar o video por motivo de não instalação do Driver de som e video corretamente, "
             "fale com seu Técnico de T.I. e informe a mensagem [") +
         Erro + QStringLiteral("] !!! Tecle (Enter).");
}

}  // namespace kv::filme
