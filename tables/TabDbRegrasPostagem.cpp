/*
 * Gives the before-post rules their view of the row being stored: they read and fill its fields,
 * look up other rows, and end the post through Abort when they refuse it. While they run, the
 * lookups fill two lists, ChavesLivres with keys found free and Referencias with rows found
 * present. ChaveTomadaNoLancamento and ReferenciaSumidaNoLancamento turn those entries back into
 * locking selects inside the write, so that what a rule saw earlier still holds when the row is
 * stored. A rule that needs this must use a method that records, since existe and a plain achado
 * leave no entry.
 */
#include "tables/TabDbRegrasPostagem.h"

#include <utility>

#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/CriadorTabelas.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvDialogo.h"

// Sessao is kept by reference and both datasets as plain pointers, so all three must outlive this
// object. Either callback may be empty, and both are tested before use.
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

// A missing field reads the same as a blank one, so a rule that requires a value also refuses when
// the dataset lacks the column.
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
  // A numeric column gives its value directly, without passing through the comma-decimal reading
  // of text; a boolean goes through its text.
  if (IsNumericType(f->DataType()) && f->DataType() != ftBoolean) return f->AsFloat();
  return TextoParaDecimal(f->AsString());
}

void PoeCampoDoPrograma(TField* Campo, const QString& Valor) {
  // Restores the earlier closing on every way out, also when SetAsString throws. The old state is
  // read as the guard is built, so the guard has to come before SetReadOnly(false).
  struct Leitura {
    TField* f;
    bool antes;
    ~Leitura() { f->SetReadOnly(antes); }
  } leitura{Campo, Campo->ReadOnly()};
  Campo->SetReadOnly(false);
  Campo->SetAsString(Valor);
}

void PostagemTabela::poe(const QString& Campo, const QString& Valor) const {
  // A column the user may not type in (a document's kind, its owner) is still
  // the rule's to fill.
  if (TField* f = Dados->FindField(Campo)) PoeCampoDoPrograma(f, Valor);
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

// Abort leaves the calling rule at once, so code after a refusal runs only when the check passed,
// and rules need no return or else after it.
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
  // Focus moves only when the screen supplied a control and the control service can focus; the
  // post ends either way.
  if (QWidget* w = foco_ ? foco_(Foco) : nullptr; w && s.foca) s.foca(w);
  Abort();
}

void PostagemTabela::adverte(const QString& Texto, const QString& Campo, const QString& Tipo) const {
  if (!Campo.isEmpty() && seleciona_) seleciona_(Campo);
  MostraMensagem(Sessao.Apelido() + Texto, QStringLiteral("Atenção"), Tipo, 0, clRed, 0, 0);
}

// A value that is found goes through referenciado and so is read again in the write. A blank one
// with an empty Branco returns before any lookup and records nothing.
void PostagemTabela::referencia(const QString& Campo, const QString& Tabela, const QString& Coluna,
                                const QString& Branco, const QString& NaoAchado) const {
  const QString v = valor(Campo);
  if (v.isEmpty()) {
    if (!Branco.isEmpty()) recusa(Branco, Campo);
    return;
  }
  if (!referenciado(Tabela, Coluna, v)) recusa(NaoAchado, Campo);
}

bool PostagemTabela::referenciaDigitada(const QString& Valores) const {
  if (inserindo()) return true;
  // "x;y|z": a value some column the user changed now holds. An edit writes
  // only those columns, so a reference made of columns left as read names what
  // the row already stores, whatever another workstation did to it meanwhile.
  QStringList partes;
  // Flattens the values whatever separates them: "5;A|7" gives 5, A and 7. Blank parts are
  // dropped, so a column the user cleared does not match an absent key.
  for (const QString& v : SeparaChavesTabelaSql(Valores))
    for (const QString& p : v.split(u';'))
      if (!p.trimmed().isEmpty()) partes << p.trimmed();
  for (int i = 0; i < Dados->FieldCount(); ++i) {
    const TField* f = Dados->Fields(i);
    // Only stored columns whose value differs from the one read count; calculated and lookup
    // fields are not written by the post.
    if (f->FieldKind() != fkData || f->Value() == f->OldValue()) continue;
    const QString agora = f->AsString().trimmed();
    // The match is by value and not by column, so a changed column that happens to hold the same
    // text also counts. That costs one more read in the write and nothing else.
    for (const QString& p : partes)
      if (agora.compare(p, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

bool PostagemTabela::referenciado(const QString& Tabela, const QString& Chave, const QString& Valor,
                                  const QString& Campos) const {
  const bool tem = existe(Tabela, Chave, Valor, Campos);
  // The answer is the lookup's alone; referenciaDigitada decides only whether the row is read
  // again. The final true makes that reading compare keys as LocalizaCampo's callers do, where
  // achadoReferencia passes false for the three-key form.
  if (tem && referenciaDigitada(Valor)) Referencias.append({Tabela, Chave, Valor, true});
  return tem;
}

bool PostagemTabela::achadoReferencia(const QString& Tabela, const QString& Chaves, const QString& Valores) const {
  const bool tem = achado(Tabela, Chaves, Valores);
  if (tem && referenciaDigitada(Valores)) Referencias.append({Tabela, Chaves, Valores, false});
  return tem;
}

bool PostagemTabela::principalGravada(const QString& Tabela, const QString& Chave, const QString& Valor) const {
  // A main row still being inserted is not in the table yet, so looking for it would refuse each
  // detail typed under a new document.
  if (!Principal || Principal->State() == dsInsert) return true;
  return donoGravado(Tabela, Chave, Valor);
}

bool PostagemTabela::donoGravado(const QString& Tabela, const QString& Chaves, const QString& Valores) const {
  // Only the first value decides that there is no owner; the others may be filled.
  if (SeparaChavesTabelaSql(Valores).first().trimmed().isEmpty()) return true;
  return achadoReferencia(Tabela, Chaves, Valores);
}

bool PostagemTabela::existe(const QString& Tabela, const QString& Chave, const QString& Valor,
                            const QString& Campos) const {
  return !LocalizaCampo(Tabela, Sessao.Rede, Chave, Valor, Campos).isEmpty();
}

bool PostagemTabela::duplicado(const QString& Tabela, const QString& Chave, const QString& Valor) const {
  const QString recno = valor(QStringLiteral("recno"));
  // An edited row would find itself: with recno 12 the search leaves out row 12. A new row has no
  // recno yet, so nothing is left out.
  const QString outra = recno.isEmpty() ? QString() : QStringLiteral("recno<>") + EntreAspas(recno);
  const bool tem = !LocalizaCampo(Tabela, Sessao.Rede, Chave, Valor, QStringLiteral("recno"), outra).isEmpty();
  // Only a free key is recorded; a taken one is the rule's to refuse now.
  if (!tem) ChavesLivres.append({Tabela, Chave, Valor, true});
  return tem;
}

bool PostagemTabela::achado(const QString& Tabela, const QString& Chaves, const QString& Valores,
                            bool OutraLinha) const {
  const QString recno = valor(QStringLiteral("recno"));
  const QString outra = OutraLinha && !recno.isEmpty() ? QStringLiteral("recno<>") + EntreAspas(recno) : QString();
  TZQuery q(Sessao.Rede);
  const bool tem = AbreTabelaSql(&q, Sessao.Rede, Tabela, Chaves, Valores, QStringLiteral("recno"), outra);
  // Without OutraLinha the caller asks whether a row exists, so its absence is no claim on the key
  // and is not recorded.
  if (!tem && OutraLinha) ChavesLivres.append({Tabela, Chaves, Valores, false});
  return tem;
}

bool PostagemTabela::achadoEmOutraTabela(const QString& Tabela, const QString& Chaves, const QString& Valores) const {
  // OutraLinha stays false because this row's recno numbers rows of its own table: row 7 here says
  // nothing about row 7 there. The last flag of the entry keeps the later reading free of that
  // exclusion too.
  const bool tem = achado(Tabela, Chaves, Valores);
  if (!tem) ChavesLivres.append({Tabela, Chaves, Valores, false, true});
  return tem;
}

namespace {

// A column name as the rules write it: letters, digits and "_" only.
bool colunaSimples(const QString& Nome) {
  // Table and column names are joined into the SQL text, where they cannot be bound as parameters,
  // so anything beyond a plain name is turned away here.
  if (Nome.isEmpty()) return false;
  for (const QChar c : Nome)
    if (!(c.isLetterOrNumber() || c == u'_')) return false;
  return true;
}

// The condition of a free key as its check compared it, with bound values; empty
// when a name is no plain column (then nothing is read again).
QString condicaoDaChave(const ChaveLivreTabela& C, ParametrosSql& Valores) {
  QStringList pares;
  const auto igual = [&](const QString& Coluna, const QString& Valor) {
    // Numbered by the parameters already present, so each mark is unique: v0, then v1.
    const QString marca = QStringLiteral("v") + QString::number(Valores.size());
    Valores.append({marca, Valor});
    pares << Coluna.trimmed() + QStringLiteral("=:") + marca;
  };
  const auto vazio = [&](const QString& Coluna) {
    // Null is not equal to '' in SQL, so both forms are asked for.
    pares << u'(' + Coluna.trimmed() + QStringLiteral("='' or ") + Coluna.trimmed() + QStringLiteral(" is null)");
  };
  QStringList nomes;
  if (C.ComoDuplicado) {
    if (!C.Chaves.contains(u';')) {
      nomes << C.Chaves;
      // A value with % is a pattern: "AB%" meets any value that begins with AB.
      if (C.Valores.contains(u'%')) {
        const QString marca = QStringLiteral("v") + QString::number(Valores.size());
        Valores.append({marca, C.Valores});
        pares << C.Chaves.trimmed() + QStringLiteral(" like :") + marca;
      } else {
        igual(C.Chaves, C.Valores);
      }
    } else {
      // Both texts are cut at their first ";", so values "x;y;z" give x and "y;z". The second name
      // is limited to 40 characters and the second value to 100.
      const qsizetype pc = C.Chaves.indexOf(u';'), pv = C.Valores.indexOf(u';');
      const QString a = C.Chaves.left(pc), b = C.Chaves.mid(pc + 1).left(40);
      const QString va = pv < 0 ? C.Valores : C.Valores.left(pv);
      const QString vb = pv < 0 ? QString() : C.Valores.mid(pv + 1).left(100);
      nomes << a << b;
      const bool temA = !va.trimmed().isEmpty(), temB = !vb.trimmed().isEmpty();
      if (temA) igual(a, va);
      else vazio(a);
      // "12;" becomes a=:v0 and (b='' or b is null). With both blank, the first key takes the
      // blank-or-null form and the second is compared with its text, so a null there does not
      // match.
      if (temB) igual(b, vb);
      else if (temA) vazio(b);
      else igual(b, vb);
    }
  } else {
    // "a;b|c" and "x;y|z", as achado reads them.
    const QStringList n = SeparaChavesTabelaSql(C.Chaves), v = SeparaChavesTabelaSql(C.Valores);
    // Names and values are paired by position, which relies on SeparaChavesTabelaSql giving at
    // least three parts for each. A blank name drops its value with it.
    for (int i = 0; i < 3; ++i)
      if (!n[i].trimmed().isEmpty()) {
        nomes << n[i];
        igual(n[i], v[i]);
      }
  }
  // One name that is not plain empties the whole condition, and the callers then pass over that
  // key.
  for (const QString& n : nomes)
    if (!colunaSimples(n.trimmed())) return QString();
  return pares.join(QStringLiteral(" and "));
}

}  // namespace

QString ChaveTomadaNoLancamento(TZConnection* Rede, const QList<ChaveLivreTabela>& Chaves, const QString& Tabela,
                                qint64 Recno) {
  for (const ChaveLivreTabela& c : Chaves) {
    const bool daLinha = !c.DeOutraTabela;
    // A key of the row's own kind matters only for the table just written; one marked
    // DeOutraTabela is read whatever its table.
    if (daLinha && c.Tabela.compare(Tabela, Qt::CaseInsensitive) != 0) continue;
    if (!colunaSimples(c.Tabela)) continue;
    ParametrosSql valores;
    const QString condicao = condicaoDaChave(c, valores);
    if (condicao.isEmpty()) continue;
    // The row is already written and holds its own key, so it has to be left out or it would
    // always count as the one that took it.
    if (daLinha) valores.append({QStringLiteral("recno"), Recno});
    TZQuery q(Rede);
    // For PlanoSaude in convenious this reads: select recno from convenious where PlanoSaude=:v0
    // and recno<>:recno limit 1 for update.
    AbreConsultaParametros(&q, Rede,
                           QStringLiteral("select recno from ") + c.Tabela.toLower() + QStringLiteral(" where ") +
                               condicao + (daLinha ? QStringLiteral(" and recno<>:recno") : QString()) +
                               QStringLiteral(" limit 1 for update"),
                           valores);
    // The separators become blanks for the message: "12;A" comes back as "12 A".
    if (!q.IsEmpty()) return QString(c.Valores).replace(u';', u' ').replace(u'|', u' ').simplified();
  }
  return QString();
}

QString ReferenciaSumidaNoLancamento(TZConnection* Rede, const QList<ChaveLivreTabela>& Referencias) {
  for (const ChaveLivreTabela& c : Referencias) {
    if (!colunaSimples(c.Tabela)) continue;
    ParametrosSql valores;
    const QString condicao = condicaoDaChave(c, valores);
    if (condicao.isEmpty()) continue;
    TZQuery q(Rede);
    // The shared lock lets several workstations store rows that name the same company at once,
    // while a delete or rename of that company has to wait.
    AbreConsultaParametros(&q, Rede,
                           QStringLiteral("select 1 from ") + c.Tabela.toLower() + QStringLiteral(" where ") + condicao +
                               QStringLiteral(" limit 1 lock in share mode"),
                           valores);
    if (q.IsEmpty()) return QString(c.Valores).replace(u';', u' ').replace(u'|', u' ').simplified();
  }
  return QString();
}

// Visibility comes from the workstation's own list, but the recorded reference points at the
// shared register empresa; descricao is the only link between the two.
bool PostagemTabela::empresaVisivel(const QString& Empresa) const {
  TZConnection* conexao = Sessao.Rede ? EscolheConexao(Sessao.Tmp, Sessao.Rede) : nullptr;
  const bool visivel = !LocalizaCampoExtra(Sessao.TabelaMaquina(QStringLiteral("tempempresav")), conexao,
                                           QStringLiteral("descricao"), Empresa, QStringLiteral("recno"))
                             .isEmpty();
  // The list was made when the program started: the company as the group's
  // register holds it is read again under lock in the row's write, so one
  // another workstation renamed or deleted since leaves no row under a name no
  // company bears.
  if (visivel && referenciaDigitada(Empresa))
    Referencias.append({QStringLiteral("empresa"), QStringLiteral("descricao"), Empresa.trimmed(), true});
  return visivel;
}

void PostagemTabela::proximoNumeroLivre(const QString& Tabela, const QString& Coluna, const QString& Campo) const {
  if (!inserindo()) return;
  // Campo serves a dataset whose field is not spelled as the table's column; left empty, both
  // share one name.
  const QString campo = Campo.isEmpty() ? Coluna : Campo;
  const QString proposto = valor(campo);
  // The proposed value when no row has it; else (and when none was proposed: an id
  // is never 0) the next code of the register's counter, which no other
  // workstation takes.
  const qint64 numero = InteiroDoTexto(proposto).value_or(0);
  if (numero > 0 && !existe(Tabela, Coluna, proposto, QStringLiteral("recno"))) {
    poe(campo, QString::number(numero));
    // Found free now; read again under lock in the write, as the keys the
    // rules found free are.
    ChavesLivres.append({Tabela, Coluna, QString::number(numero), true});
    return;
  }
  proximoCodigo(Tabela, Campo.isEmpty() ? Coluna : Campo, Coluna);
}

void PostagemTabela::ultimoMaisUm(const QString& Tabela, const QString& Campo) const {
  // A filled field stays as it is, with no check that its value is free.
  if (!valor(Campo).isEmpty()) return;
  proximoCodigo(Tabela, Campo, Campo);
}

void PostagemTabela::proximoCodigo(const QString& Tabela, const QString& Campo, const QString& Coluna) const {
  QString erro;
  const qint64 n = ProximoCodigo(Sessao.Rede, Tabela, Coluna, &erro);
  // The refusal does not return, so a failed draw never reaches the field.
  if (n <= 0) recusa(QStringLiteral(", não foi possível numerar o registro: ") + erro, Campo);
  poe(Campo, QString::number(n));
}

void RegrasAntesGravar(PostagemTabela& P) {
  // The chain stops at the first family that answers true, so a name claimed by two families would
  // get only the earlier one's rules. A refusal leaves through Abort and no later family runs.
  RegrasFinanceiro(P) || RegrasFiscal(P) || RegrasEstoque(P) || RegrasPessoas(P) || RegrasSaude(P);
}
