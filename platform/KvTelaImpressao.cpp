#include "platform/KvTelaImpressao.h"

namespace kv::impressao {

namespace {
FabricaTela& fabrica() {
  static FabricaTela f;
  return f;
}
}  // namespace

void DefineFabricaTela(FabricaTela Fabrica) { fabrica() = std::move(Fabrica); }

std::unique_ptr<TelaImpressao> CriaTela(const Impressora& i) {
  if (!fabrica()) return nullptr;
  return fabrica()(i);
}

int TelaGravadora::AlturaPaginaGravada = 3000;

TelaGravadora::TelaGravadora(const Impressora& i) : impressora_(i) {}

QList<QStringList>& TelaGravadora::Documentos() {
  static QList<QStringList> d;
  return d;
}

bool TelaGravadora::Inicia(const QString& Titulo) {
  itens_ = {QStringLiteral("documento %1 |%2|").arg(impressora_.Nome, Titulo)};
  pagina_ = 1;
  return true;
}

void TelaGravadora::Fonte(const QString& Nome, int Tamanho, bool Negrito) {
  fonte_ = Nome;
  tamanho_ = Tamanho;
  negrito_ = Negrito;
}

void TelaGravadora::Texto(int X, int Y, const QString& Texto) {
  itens_ << QStringLiteral("p%1 texto %2,%3 %4 %5%6 |%7|")
                .arg(pagina_)
                .arg(X)
                .arg(Y)
                .arg(fonte_)
                .arg(tamanho_)
                .arg(negrito_ ? QStringLiteral(" negrito") : QString())
                .arg(Texto);
}

void TelaGravadora::Linha(int X1, int Y1, int X2, int Y2) {
  itens_ << QStringLiteral("p%1 linha %2,%3-%4,%5").arg(pagina_).arg(X1).arg(Y1).arg(X2).arg(Y2);
}

int TelaGravadora::AlturaTexto(const QString&) { return tamanho_ * 3; }
int TelaGravadora::AlturaPagina() { return AlturaPaginaGravada; }
void TelaGravadora::NovaPagina() { ++pagina_; }

bool TelaGravadora::Termina() {
  Documentos() << itens_;
  itens_.clear();
  return true;
}

void GravaTelas() {
  TelaGravadora::Documentos().clear();
  DefineFabricaTela([](const Impressora& i) { return std::make_unique<TelaGravadora>(i); });
}

}  // namespace kv::impressao
