#include "tables/TabDbRegrasPostagem.h"

#include <utility>

#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/CriadorTabelas.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvDialogo.h"

PostagemTabela::PostagemTabela(const SessaoPrograma& Sessao, TDataSet* Dados, const QString& Nome, bool Detalhe,
                               TDataSet* Principal, std::function<QWidget*(FocoRecusa)> Foco,
                               std::function<void(const QString&)> SelecionaColuna, DonoDocumento Dono)
    : Sessao(Sessao),
      Dados(Dados),
      Nome(Nome),
      Detalhe(Detalhe),
      Principal(Principal),
      Dono(std::move(Dono)),
      foco_(std::move(Foco)),
      seleciona_(std::move(SelecionaColuna)) {}

QString PostagemTabela::valor(const QString& Campo) const {
  const TField* f = Dados->FindField(Campo);
  return f ? f->AsString() : QString();
}

QString PostagemTabela::principal(const QString& Campo) const {
  const TField* f = Principal ? Principal->FindField(Campo) : nullptr;
  return f ? f->AsString() : QString();
}

double PostagemTabela::decimal(const QString& Campo) const {
  const TField* f = Dados->FindField(Campo);
  if (!f) return 0;
  if (IsNumericType(f->DataType()) && f->DataType() != ftBoolean) return f->AsFloat();
  return TextoParaDecimal(f->AsString());
}

void PostagemTabela::poe(const QString& Campo, const QString& Valor) const {
  TField* f = Dados->FindField(Campo);
  if (!f) return;
  // A column the user may not type in (a document's kind, its owner) is still
  // the rule's to fill.
  struct Leitura {
    TField* f;
    bool antes;
    ~Leitura() { f->SetReadOnly(antes); }
  } leitura{f, f->ReadOnly()};
  f->SetReadOnly(false);
  f->SetAsString(Valor);
}

bool PostagemTabela::temCampo(const QString& Campo) const { return Dados->FindField(Campo) != nullptr; }

bool PostagemTabela::campoVisivel(const QString& Campo) const {
  const TField* f = Dados->FindField(Campo);
  return f && f->Visible();
}

QString PostagemTabela::rotulo(const QString& Campo) const {
  const TField* f = Dados->FindField(Campo);
  return f ? f->DisplayLabel() : QString();
}

bool PostagemTabela::inserindo() const { return Dados->State() == dsInsert; }

void PostagemTabela::recusa(const QString& Texto, const QString& Campo, const QString& Tipo, bool SemApelido,
                            const QString& Titulo) const {
  if (!Campo.isEmpty() && seleciona_) seleciona_(Campo);
  MostraMensagem((SemApelido ? QString() : Sessao.Apelido()) + Texto, Titulo, Tipo, 0, clRed, 0, 0,
                 foco_ ? foco_(FocoRecusa::GradeDaLinha) : nullptr);
  // Without a grid to focus (a routine posting on its own) the post still ends.
  Abort();
}

void PostagemTabela::recusaEm(FocoRecusa Foco, const QString& Texto, const QString& Campo, const QString& Tipo) const {
  if (!Campo.isEmpty() && seleciona_) seleciona_(Campo);
  MostraMensagem(Sessao.Apelido() + Texto, QStringLiteral("Atenção"), Tipo, 0, clRed, 0, 0,
                 foco_ ? foco_(Foco) : nullptr);
  Abort();
}

void PostagemTabela::encerra() const { Abort(); }

void PostagemTabela::encerraEm(FocoRecusa Foco) const {
  const auto& s = kv::servicoControles();
  if (QWidget* w = foco_ ? foco_(Foco) : nullptr; w && s.foca) s.foca(w);
  Abort();
}

void PostagemTabela::adverte(const QString& Texto, const QString& Campo, const QString& Tipo) const {
  if (!Campo.isEmpty() && seleciona_) seleciona_(Campo);
  MostraMensagem(Sessao.Apelido() + Texto, QStringLiteral("Atenção"), Tipo, 0, clRed, 0, 0);
}

void PostagemTabela::referencia(const QString& Campo, const QString& Tabela, const QString& Coluna,
                                const QString& Branco, const QString& NaoAchado) const {
  const QString v = valor(Campo);
  if (v.isEmpty()) {
    if (!Branco.isEmpty()) recusa(Branco, Campo);
    return;
  }
  if (!existe(Tabela, Coluna, v)) recusa(NaoAchado, Campo);
}

bool PostagemTabela::existe(const QString& Tabela, const QString& Chave, const QString& Valor,
                            const QString& Campos) const {
  return !LocalizaCampo(Tabela, Sessao.Rede, Chave, Valor, Campos).isEmpty();
}

bool PostagemTabela::duplicado(const QString& Tabela, const QString& Chave, const QString& Valor) const {
  const QString recno = valor(QStringLiteral("recno"));
  const QString outra = recno.isEmpty() ? QString() : QStringLiteral("recno<>") + EntreAspas(recno);
  return !LocalizaCampo(Tabela, Sessao.Rede, Chave, Valor, QStringLiteral("recno"), outra).isEmpty();
}

bool PostagemTabela::achado(const QString& Tabela, const QString& Chaves, const QString& Valores,
                            bool OutraLinha) const {
  const QString recno = valor(QStringLiteral("recno"));
  const QString outra = OutraLinha && !recno.isEmpty() ? QStringLiteral("recno<>") + EntreAspas(recno) : QString();
  TZQuery q(Sessao.Rede);
  return AbreTabelaSql(&q, Sessao.Rede, Tabela, Chaves, Valores, QStringLiteral("recno"), outra);
}

bool PostagemTabela::empresaVisivel(const QString& Empresa) const {
  TZConnection* conexao = Sessao.Rede ? EscolheConexao(Sessao.Tmp, Sessao.Rede) : nullptr;
  return !LocalizaCampoExtra(Sessao.TabelaMaquina(QStringLiteral("tempempresav")), conexao, QStringLiteral("descricao"),
                             Empresa, QStringLiteral("recno"))
              .isEmpty();
}

void PostagemTabela::proximoNumeroLivre(const QString& Tabela, const QString& Coluna, const QString& Campo) const {
  if (!inserindo()) return;
  const QString campo = Campo.isEmpty() ? Coluna : Campo;
  const QString proposto = valor(campo);
  // The proposed value when no row has it; else (and when none was proposed: an id
  // is never 0) the next code of the register's counter, which no other
  // workstation takes.
  const qint64 numero = InteiroDoTexto(proposto).value_or(0);
  if (numero > 0 && !existe(Tabela, Coluna, proposto, QStringLiteral("recno"))) {
    poe(campo, QString::number(numero));
    return;
  }
  proximoCodigo(Tabela, Campo.isEmpty() ? Coluna : Campo, Coluna);
}

void PostagemTabela::ultimoMaisUm(const QString& Tabela, const QString& Campo) const {
  if (!valor(Campo).isEmpty()) return;
  proximoCodigo(Tabela, Campo, Campo);
}

void PostagemTabela::proximoCodigo(const QString& Tabela, const QString& Campo, const QString& Coluna) const {
  QString erro;
  const qint64 n = ProximoCodigo(Sessao.Rede, Tabela, Coluna, &erro);
  if (n <= 0) recusa(QStringLiteral(", não foi possível numerar o registro: ") + erro, Campo);
  poe(Campo, QString::number(n));
}

void RegrasAntesGravar(PostagemTabela& P) {
  RegrasFinanceiro(P) || RegrasFiscal(P) || RegrasEstoque(P) || RegrasPessoas(P) || RegrasSaude(P);
}
