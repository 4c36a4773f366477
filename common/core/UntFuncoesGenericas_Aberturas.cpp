/*
 * Keeps one replaceable opener for each operation and lets free routines call it, so callers need
 * not know who carries it out. The Define routines store an opener, replacing the one before, and
 * the others call it if there is one, or else give an empty or negative answer. The supervisor
 * release accepts three kinds of opener but stores them in one form, which a single helper calls.
 */
#include "common/core/UntFuncoesGenericas_Aberturas.h"

namespace {
// A static inside a function is built on first use, so an opener can be registered even during
// another unit's static initialisation.
AberturaEscolheEmpresa& aberturaEmpresa() {
  static AberturaEscolheEmpresa a;
  return a;
}
AberturaEscolhePreco& aberturaPreco() {
  static AberturaEscolhePreco a;
  return a;
}
AberturaLiberacaoLiberador& aberturaLiberacao() {
  static AberturaLiberacaoLiberador a;
  return a;
}
}  // namespace

void DefineEscolheEmpresa(AberturaEscolheEmpresa a) { aberturaEmpresa() = std::move(a); }
void DefineEscolhePreco(AberturaEscolhePreco a) { aberturaPreco() = std::move(a); }
namespace {
AberturaListaProdutos& aberturaListaProdutos() {
  static AberturaListaProdutos a;
  return a;
}
}  // namespace
void DefineListaProdutos(AberturaListaProdutos a) { aberturaListaProdutos() = std::move(a); }
QString EscolheProdutoNaLista(const QString& Empresa, const QString& Condicao) {
  // Without an opener the answer is an empty text.
  return aberturaListaProdutos() ? aberturaListaProdutos()(Empresa, Condicao) : QString();
}
void DefineLiberacaoSupervisor(AberturaLiberacao a) {
  // An empty opener must clear the stored one. Wrapped in the lambda below it would count as set,
  // and the release would try to call it.
  if (!a) {
    aberturaLiberacao() = {};
    return;
  }
  // An opener without the session serves both forms.
  aberturaLiberacao() = [a = std::move(a)](const SessaoCaixa*, const QString& Titulo, const QString& Direito,
                                           const QString& Mensagem, quint8 Flag, int Cor, double Valor,
                                           const QString& Detalhe, QString*) {
    return a(Titulo, Direito, Mensagem, Flag, Cor, Valor, Detalhe);
  };
}
void DefineLiberacaoSupervisorSessao(AberturaLiberacaoSessao a) {
  if (!a) {
    aberturaLiberacao() = {};
    return;
  }
  // The session is passed on and is null when the release was asked for without one. The last
  // parameter is ignored, so this kind of opener never reports who released.
  aberturaLiberacao() = [a = std::move(a)](const SessaoCaixa* Sessao, const QString& Titulo, const QString& Direito,
                                           const QString& Mensagem, quint8 Flag, int Cor, double Valor,
                                           const QString& Detalhe, QString*) {
    return a(Sessao, Titulo, Direito, Mensagem, Flag, Cor, Valor, Detalhe);
  };
}
// This form already has the stored signature, so it needs no wrapper and an empty one clears by
// itself.
void DefineLiberacaoSupervisorSessao(AberturaLiberacaoLiberador a) { aberturaLiberacao() = std::move(a); }

void EscolheEmpresa(const QString& A, const QString& B, const QString& C, const QString& D, const QString& E,
                    QString& Escolhida) {
  // Without an opener Escolhida keeps the value the caller gave it.
  if (aberturaEmpresa()) aberturaEmpresa()(A, B, C, D, E, Escolhida);
}

std::optional<double> EscolhePreco(const QString& Recno, const QString& Tipo) {
  return aberturaPreco() ? aberturaPreco()(Recno, Tipo) : std::nullopt;
}

namespace {
bool libera(const SessaoCaixa* Sessao, const QString& Titulo, const QString& Direito, const QString& Mensagem,
            quint8 Flag, int Cor, double Valor, const QString& Detalhe, QString* Liberador) {
  // The opener gets a valid place for the name even when the caller passes no Liberador.
  QString quem;
  // With no opener registered the release is refused.
  const bool liberado = aberturaLiberacao() &&
                        aberturaLiberacao()(Sessao, Titulo, Direito, Mensagem, Flag, Cor, Valor, Detalhe, &quem);
  // A refusal empties the caller's text, so neither an older name nor one the opener wrote is left
  // in it.
  if (Liberador) *Liberador = liberado ? quem : QString();
  return liberado;
}
}  // namespace

bool LiberacaoSupervisor(const SessaoCaixa& Sessao, const QString& Titulo, const QString& Direito,
                         const QString& Mensagem, quint8 Flag, int Cor, double Valor, const QString& Detalhe,
                         QString* Liberador) {
  return libera(&Sessao, Titulo, Direito, Mensagem, Flag, Cor, Valor, Detalhe, Liberador);
}

bool LiberacaoSupervisor(const QString& Titulo, const QString& Direito, const QString& Mensagem, quint8 Flag, int Cor,
                         double Valor, const QString& Detalhe, QString* Liberador) {
  // The null pointer tells the opener that there is no session.
  return libera(nullptr, Titulo, Direito, Mensagem, Flag, Cor, Valor, Detalhe, Liberador);
}

namespace {
AberturaBaixaArquivo& aberturaBaixaArquivo() {
  static AberturaBaixaArquivo a;
  return a;
}
}  // namespace
void DefineBaixaArquivoDoServidor(AberturaBaixaArquivo a) { aberturaBaixaArquivo() = std::move(a); }
bool BaixaArquivoDoServidor(const QString& Pasta, const QString& CaminhoRemoto, const QString& Arquivo) {
  // Gives false when no opener is registered, the same answer as a failed download.
  return aberturaBaixaArquivo() && aberturaBaixaArquivo()(Pasta, CaminhoRemoto, Arquivo);
}
