// The lists hung on a product: its grid cells, related units, hourly prices,
// supplier quotations, seller commissions and online-store columns.
#include <QTime>
#include <tuple>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"
#include "products/EstBarras.h"
#include "products/EstDb.h"
#include "products/AutorDaSessao.h"

namespace {


using kvtextos::kAtencao;

QString texto(const TDataSet* d, const char* Campo) {
  const TField* f = d->FindField(QString::fromLatin1(Campo));
  return f ? f->AsString().trimmed() : QString();
}

bool existeDetalhe(TZConnection* Rede, const QString& Sql) { return !PegaValorSql(Sql, Rede).isEmpty(); }

const QStringList& nomesDosDias() {
  static const QStringList dias{QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"),
                                QStringLiteral("Quarta"),  QStringLiteral("Quinta"),  QStringLiteral("Sexta"),
                                QStringLiteral("Sábado")};
  return dias;
}

QString tituloDaGradeNoCadastro(const QString& Configurado, const char* Padrao) {
  return (Configurado.trimmed().isEmpty() ? QString::fromUtf8(Padrao) : Configurado) + QStringLiteral(" [F3]");
}

// The company of a detail row's product as it is stored, which the till finds
// the row's barcode in; with Trava read under a shared lock in the posting, so
// a save moving the product to another company meanwhile is waited for and its
// company is the one checked. SeNenhum when the product is gone.
QString empresaGuardadaDoProduto(TZConnection* Rede, const QString& IdEstoque, bool Trava, const QString& SeNenhum) {
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede,
                         QStringLiteral("select empresa from estoque where recno=:r") +
                             (Trava ? QStringLiteral(" lock in share mode") : QString()),
                         {{QStringLiteral("r"), IdEstoque}});
  return q.Active() && !q.IsEmpty() ? q.Fields(0)->AsString() : SeNenhum;
}

// The refusal (after the user's nickname) of a detail row whose product another
// workstation deleted since the list was read: its row read under lock in the
// posting that writes the detail row (Exclusiva: for update, else a shared lock),
// so a delete under way is waited for and a delete after it waits for the row,
// never leaving a row that names no product. Empty while the product is there.
QString produtoDaLinhaExcluido(TZConnection* Rede, const QString& IdEstoque, const QString& Produto, bool Exclusiva) {
  TZQuery q(Rede);
  AbreConsultaParametros(&q, Rede,
                         QStringLiteral("select recno from estoque where recno=:r") +
                             (Exclusiva ? QStringLiteral(" for update") : QStringLiteral(" lock in share mode")),
                         {{QStringLiteral("r"), IdEstoque.toLongLong()}});
  if (!q.IsEmpty()) return QString();
  return QStringLiteral(", o produto [") + Produto + QStringLiteral("] foi excluído em outra estação: nada foi gravado !!!");
}

// A stored detail row of a product (Tabela, by its recno), read with its product
// as both stand now (the row following a new code) under a shared lock: true
// when the row is still there and no product holds its code (in its company
// when PorEmpresa) any more, as after another workstation deleted it. A row
// itself deleted there is left to the edit's own refusal.
bool produtoDaLinhaGuardadaSumiu(TZConnection* Rede, const QString& Tabela, bool PorEmpresa, qint64 Recno) {
  TZQuery q(Rede);
  AbreConsultaParametros(
      &q, Rede,
      QStringLiteral("select e.recno from ") + Tabela +
          QStringLiteral(" v left join estoque e on e.codigo=v.codigo") +
          (PorEmpresa ? QStringLiteral(" and e.empresa=v.empresa") : QString()) +
          QStringLiteral(" where v.recno=:r order by e.recno is null limit 1 lock in share mode"),
      {{QStringLiteral("r"), Recno}});
  return !q.IsEmpty() && q.Fields(0)->IsNull();
}

}  // namespace

QString TEstoqueArquivos::DiaDaSemana(const QString& Nome) {
  const int i = nomesDosDias().indexOf(Nome);
  return i < 0 ? QString() : QString::number(i + 1);
}

QString TEstoqueArquivos::NomeDoDia(const QString& Dia) {
  bool ok = false;
  const int n = Dia.toInt(&ok);
  return ok && n >= 1 && n <= 7 ? nomesDosDias().at(n - 1) : QStringLiteral("Definir");
}

void TEstoqueArquivos::declaraDetalhes() {
  // The two descriptions are titled as the shop names its grid (size, colour...).
  GradeNovo.AddField(QStringLiteral("descricao1"), ftString, 30, fkCalculated)
      ->SetDisplayLabel(tituloDaGradeNoCadastro(TiTuloGrade1, "Descrição 1 - configure"));
  GradeNovo.AddField(QStringLiteral("descricao2"), ftString, 30, fkCalculated)
      ->SetDisplayLabel(tituloDaGradeNoCadastro(TiTuloGrade2, "Descrição 2 - configure"));
  GradeNovo.AddField(QStringLiteral("saldo"), ftInteger, 0, fkCalculated);
  GradeNovo.OnCalcFields = [this](TDataSet* d) { GradeCalcFields(d); };
  GradeNovo.BeforeInsert = [this](TDataSet* d) { GradeNovoBeforeInsert(d); };
  GradeNovo.AfterInsert = [this](TDataSet* d) { GradeInserir(d); };
  GradeNovo.BeforeEdit = [this](TDataSet* d) { GradeNovoBeforeEdit(d); };
  GradeNovo.BeforePost = [this](TDataSet* d) { GradeGravar(d); };
  GradeNovo.BeforeDelete = [this](TDataSet* d) { GradeNovoBeforeDelete(d); };

  EstUnidade.AddField(QStringLiteral("undrelacao"), ftString, 10, fkCalculated);
  EstUnidade.AddField(QStringLiteral("saldo"), ftString, 10, fkCalculated);
  EstUnidade.AddField(QStringLiteral("custo"), ftString, 15, fkCalculated);
  EstUnidade.AddField(QStringLiteral("customedio"), ftString, 15, fkCalculated);
  PrecoHora.AddField(QStringLiteral("semanastr"), ftString, 15, fkCalculated);
  for (TZQuery* q : {&EstUnidade, &PrecoHora, &Cotacao})
    q->BeforeInsert = [this](TDataSet* d) { CotacaoBeforeInsert(d); };
  for (TZQuery* q : {&EstUnidade, &PrecoHora}) {
    q->OnCalcFields = [this](TDataSet* d) { EstUnidadeCalcFields(d); };
    q->AfterInsert = [this](TDataSet* d) { EstUnidadeAfterInsert(d); };
    q->BeforeEdit = [this](TDataSet* d) { EstUnidadeBeforeEdit(d); };
  }
  EstUnidade.BeforePost = [this](TDataSet* d) { EstUnidadeBeforePost(d); };
  EstUnidade.AfterOpen = [this](TDataSet*) {
    if (TField* f = EstUnidade.FindField(QStringLiteral("unidade")))
      f->OnSetText = [](TField* c, const QString& t) { c->SetAsString(MaiusculoSemAspas(t)); };
    // The related units' prices show as money, while shown and while edited.
    for (const char* c : {"precovenda", "precopromocao", "precorevenda", "precopromocaorevenda"})
      if (TField* f = EstUnidade.FindField(QString::fromLatin1(c))) {
        f->SetDisplayFormat(QStringLiteral("#,##0.00"));
        f->SetEditFormat(QStringLiteral("#,##0.00"));
      }
  };
  PrecoHora.BeforePost = [this](TDataSet* d) { PrecoHoraBeforePost(d); };
  PrecoHora.AfterOpen = [this](TDataSet*) {
    if (TField* f = PrecoHora.FindField(QStringLiteral("precovenda"))) {
      f->SetDisplayFormat(QStringLiteral("#,##0.00"));
      f->SetEditFormat(QStringLiteral("#,##0.00"));
    }
    if (TField* f = PrecoHora.FindField(QStringLiteral("diasemana")))
      f->OnSetText = [](TField* c, const QString& t) { c->SetAsString(DiaDaSemana(t)); };
    for (const char* c : {"horainicio", "horafim"})
      if (TField* f = PrecoHora.FindField(QString::fromLatin1(c)))
        f->OnSetText = [this](TField* c, const QString& t) { HoraValida(c, t); };
  };
  Cotacao.AfterInsert = [this](TDataSet* d) { CotacaoAfterInsert(d); };
  Cotacao.AfterOpen = [this](TDataSet* d) {
    if (TField* f = d->FindField(QStringLiteral("fornecedor")))
      f->OnSetText = [this](TField*, const QString&) {
        MostraMensagem(sessao_.Apelido() + QStringLiteral(", este campo só pode ser alterado com [F3] !!!"), kAtencao,
                       QStringLiteral("OK"), 0, clRed, 0, 0);
      };
  };
  // A new quotation names its product by code (of any company): it is stored
  // in a posting that reads a product of that code under a shared lock, so a
  // code another workstation changed since the list was read (its quotations
  // following the new code) or a product it deleted refuses the row, which
  // would be left under a code no product holds. A stored quotation edited
  // whose product another workstation deleted is refused too: the edit would
  // set a price of no product.
  Cotacao.BeforePost = [this](TDataSet*) {
    const bool inserindo = Cotacao.State() == dsInsert;
    if (!inserindo && Cotacao.State() != dsEdit) return;
    const QString codigo = texto(&Cotacao, "codigo");
    gravaDetalheConferido(
        &Cotacao, QStringLiteral("cotacao"), QStringLiteral("DbgCotacao"), [&](bool Trava) -> QString {
          if (!Trava) return QString();
          TZQuery q(rede());
          if (inserindo) {
            AbreConsultaParametros(
                &q, rede(), QStringLiteral("select recno from estoque where codigo=:c limit 1 lock in share mode"),
                {{QStringLiteral("c"), codigo}});
            if (!q.IsEmpty()) return QString();
          } else if (!produtoDaLinhaGuardadaSumiu(rede(), QStringLiteral("cotacao"), false,
                                                  Cotacao.FieldByName(QStringLiteral("recno"))->AsLargeInt())) {
            return QString();
          }
          return sessao_.Apelido() + QStringLiteral(", o produto [") + codigo +
                 QStringLiteral("] foi alterado ou excluído em outra estação: nada foi gravado !!!");
        });
    Gravado(&Cotacao);
  };
  Cotacao.AfterPost = [this](TDataSet* d) { Gravado(d); };
  VendedorCom.AfterInsert = [this](TDataSet*) {
    VendedorCom.FieldByName(QStringLiteral("empresa"))->SetAsString(campo("empresa"));
    VendedorCom.FieldByName(QStringLiteral("codigo"))->SetAsString(campo("codigo"));
  };
  VendedorCom.BeforePost = [this](TDataSet*) {
    const QString vendedor = VendedorCom.FieldByName(QStringLiteral("nome"))->AsString().trimmed();
    const bool inserindo = VendedorCom.State() == dsInsert;
    const QString empresa = VendedorCom.FieldByName(QStringLiteral("empresa"))->AsString();
    const QString codigo = VendedorCom.FieldByName(QStringLiteral("codigo"))->AsString();
    if (!existeDetalhe(rede(), QStringLiteral("select recno from vendedor where nome=") + EntreAspas(vendedor) +
                       QStringLiteral(" limit 1")))
      recusa(QStringLiteral(", nome de vendedor não existe !!!"), QStringLiteral("DbgComissao"));
    // The seller read again under a shared lock in the posting that stores the
    // row: one another workstation renamed (its commissions following the new
    // name) or deleted since the check refuses the row, which no seller's sale
    // would ever find.
    GravacaoConferida gravada;
    try {
      gravada = GravaLinhaConferida(sessao_.Apelido(), &VendedorCom, QStringLiteral("vendedorcom"), [&](bool Trava) -> QString {
        if (!Trava) return QString();
        TZQuery q(rede());
        AbreConsultaParametros(&q, rede(),
                               QStringLiteral("select recno from vendedor where nome=:n limit 1 lock in share mode"),
                               {{QStringLiteral("n"), vendedor}});
        if (q.IsEmpty())
          return sessao_.Apelido() + QStringLiteral(", o vendedor [") + vendedor +
                 QStringLiteral("] foi alterado ou excluído em outra estação: nada foi gravado !!!");
        // A new row names its product by company and code: the product read
        // again under a shared lock, so a code another workstation changed
        // since the list was read (its commissions following the new code) or
        // a product it deleted refuses the row, which would be left under a
        // code no product holds, or taken by the next product given it.
        // A stored row edited is read with its product as both stand now (the
        // row following a new code): a product another workstation deleted
        // refuses the edit, which would set a commission of no product. A row
        // itself deleted there is left to the edit's own refusal.
        bool semProduto = false;
        if (inserindo) {
          AbreConsultaParametros(
              &q, rede(),
              QStringLiteral("select recno from estoque where empresa=:e and codigo=:c limit 1 lock in share mode"),
              {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), codigo}});
          semProduto = q.IsEmpty();
        } else {
          semProduto = produtoDaLinhaGuardadaSumiu(rede(), QStringLiteral("vendedorcom"), true,
                                                   VendedorCom.FieldByName(QStringLiteral("recno"))->AsLargeInt());
        }
        if (semProduto)
          return sessao_.Apelido() + QStringLiteral(", o produto [") + empresa + u' ' + codigo +
                 QStringLiteral("] foi alterado ou excluído em outra estação: nada foi gravado !!!");
        return QString();
      });
    } catch (const EDatabaseError& e) {
      recusa(QStringLiteral(", não foi possível gravar o registro !!!\r\n") + e.Message(), QStringLiteral("DbgComissao"),
             QStringLiteral("ERRO"));
    }
    if (!gravada.Recusa.isEmpty()) {
      MostraMensagem(gravada.Recusa, kAtencao, QStringLiteral("OK"), 0, clRed, 0, 0,
                     controle(QStringLiteral("DbgComissao")));
      Abort();
    }
    ReabreNaLinha(&VendedorCom, gravada.Recno);
  };
  // The store flags are written column by column in a posting that reads the
  // product's row under lock: "novo" asks the store program to create the
  // product, which had no store id when the tab read it; one the store program
  // created since (giving it its id) keeps the "novo" stored, and is not
  // created twice. The flags the user changed are written as he left them.
  EstoqueLoja.BeforePost = [this](TDataSet*) {
    EstoqueLoja.FieldByName(QStringLiteral("atualizado_lojakelvor"))->SetAsString(QStringLiteral("0"));
    if (EstoqueLoja.State() != dsEdit) return;
    const qint64 recno = EstoqueLoja.FieldByName(QStringLiteral("recno"))->AsLargeInt();
    gravaDetalheConferido(
        &EstoqueLoja, QStringLiteral("estoque"), QStringLiteral("DbgEstoque"), [&](bool Trava) -> QString {
          if (!Trava) return QString();
          TZQuery q(rede());
          AbreConsultaParametros(
              &q, rede(),
              QStringLiteral("select coalesce(id_lojakelvor,0),coalesce(novo_lojakelvor,'') from estoque "
                             "where recno=:r for update"),
              {{QStringLiteral("r"), recno}});
          if (q.IsEmpty())
            return sessao_.Apelido() +
                   QStringLiteral(", o produto foi excluído em outra estação: nada foi gravado !!!");
          TField* novo = EstoqueLoja.FieldByName(QStringLiteral("novo_lojakelvor"));
          if (q.Fields(0)->AsLargeInt() >= 1 && novo->AsString().trimmed() == u"1" &&
              novo->OldValue().toString().trimmed() != u"1")
            novo->SetAsString(q.Fields(1)->AsString());
          return QString();
        });
  };
}

// Stores a detail row through GravaLinhaConferida: a write that fails is told
// with the focus on Grade, a refusal shown as it comes, and the dataset read
// again on the stored row.
void TEstoqueArquivos::gravaDetalheConferido(TZQuery* Dados, const QString& Tabela, const QString& Grade,
                                             const std::function<QString(bool Trava)>& Recusa) {
  GravacaoConferida gravada;
  try {
    gravada = GravaLinhaConferida(sessao_.Apelido(), Dados, Tabela, Recusa);
  } catch (const EDatabaseError& e) {
    recusa(QStringLiteral(", não foi possível gravar o registro !!!\r\n") + e.Message(), Grade);
  }
  if (!gravada.Recusa.isEmpty()) {
    MostraMensagem(gravada.Recusa, kAtencao, QStringLiteral("OK"), 0, clRed, 0, 0);
    Abort();
  }
  ReabreNaLinha(Dados, gravada.Recno);
}

// Posts a product being inserted or edited before a detail row is added.
void TEstoqueArquivos::gravaProdutoPendente() {
  if (Estoque.State() != dsInsert && Estoque.State() != dsEdit) return;
  try {
    Estoque.Post();
  } catch (const EAbort&) {
  }
}

// ---- Grid cells

void TEstoqueArquivos::GradeCalcFields(TDataSet*) {
  const QString id1 = texto(&GradeNovo, "id_gradedesc1"), id2 = texto(&GradeNovo, "id_gradedesc2");
  GradeNovo.FieldByName(QStringLiteral("descricao1"))
      ->SetAsString(id1.isEmpty() ? QString()
                                  : PegaValorSql(QStringLiteral("select gradedesc1 from gradedesc1 where recno=") +
                                                     EntreAspas(id1),
                                                 rede()));
  GradeNovo.FieldByName(QStringLiteral("descricao2"))
      ->SetAsString(id2.isEmpty() ? QString()
                                  : PegaValorSql(QStringLiteral("select gradedesc2 from gradedesc2 where recno=") +
                                                     EntreAspas(id2),
                                                 rede()));
  if (servicos_.SaldoGrade)
    GradeNovo.FieldByName(QStringLiteral("saldo"))->SetAsFloat(servicos_.SaldoGrade(texto(&GradeNovo, "recno")));
}

void TEstoqueArquivos::GradeNovoBeforeInsert(TDataSet*) {
  if (!temDireito(QStringLiteral("gradeincluir")))
    recusa(QStringLiteral(", você não tem direito a incluir itens da grade  !!!"), QStringLiteral("DbgGradeNovo"));
}

void TEstoqueArquivos::GradeNovoBeforeEdit(TDataSet*) {
  if (!temDireito(QStringLiteral("gradealterar")))
    recusa(QStringLiteral(", você não tem direito a alterar itens da grade  !!!"), QStringLiteral("DbgGradeNovo"));
}

void TEstoqueArquivos::GradeInserir(TDataSet*) {
  gravaProdutoPendente();
  const QString recno = campo("recno");
  if (recno.isEmpty()) {
    GradeNovo.Cancel();
    recusa(QStringLiteral(", salve primeiro os dados do produto !!!"), QStringLiteral("DbgEstoque"),
           QStringLiteral("OK"));
  }
  GradeNovo.FieldByName(QStringLiteral("id_estoque"))->SetAsString(recno);
}

QString TEstoqueArquivos::textoDaCelula() const {
  const QString d1 = GradeNovo.FieldByName(QStringLiteral("descricao1"))->AsString();
  const QString d2 = GradeNovo.FieldByName(QStringLiteral("descricao2"))->AsString();
  return u'[' + campo("empresa") + u' ' + campo("codigo") + u' ' + campo("descricao") + u']' + TiTuloGrade1 +
         QStringLiteral(" [") + d1 + QStringLiteral("] ") + TiTuloGrade2 + QStringLiteral(" [") + d2 + u']';
}

void TEstoqueArquivos::GradeGravar(TDataSet*) {
  const QString idEstoque = texto(&GradeNovo, "id_estoque");
  const QString id1 = texto(&GradeNovo, "id_gradedesc1"), id2 = texto(&GradeNovo, "id_gradedesc2");
  const QString grade = QStringLiteral("DbgGradeNovo");
  if (idEstoque.isEmpty())
    recusa(QStringLiteral(", salve primeiro os dados do produto !!!"), QStringLiteral("DbgEstoque"),
           QStringLiteral("OK"));
  if (id1.isEmpty()) recusa(QStringLiteral(", não pode ficar em branco !!!"), grade, QStringLiteral("OK"));
  if (!existeDetalhe(rede(), QStringLiteral("select recno from gradedesc1 where recno=") + EntreAspas(id1)))
    recusa(QStringLiteral(", descrição 1 não existe !!!"), grade);
  const QString recno = texto(&GradeNovo, "recno");
  if (!id2.isEmpty() &&
      !existeDetalhe(rede(), QStringLiteral("select recno from gradedesc2 where recno=") + EntreAspas(id2)))
    recusa(QStringLiteral(", descrição 2 não existe !!!"), grade);
  // A cell without a second description is the product's only one with its
  // first; that and the barcode free in every place the till finds a product
  // by are checked now and again in the posting that writes the cell, with the
  // product's row locked there, so two workstations adding the same cell check
  // one after the other.
  const QString barras = texto(&GradeNovo, "codigofornecedor");
  const QString produto = campo("empresa") + u' ' + campo("codigo");
  const auto emUso = [&](bool Trava) -> QString {
    // The descriptions found above, read again under a shared lock in the
    // posting: one another workstation deleted since (its delete finding no
    // cell of it then) refuses the cell instead of storing one of no size or
    // colour.
    if (Trava)
      for (const auto& [tabela, id, numero] : {std::tuple{"gradedesc1", id1, "1"}, std::tuple{"gradedesc2", id2, "2"}}) {
        if (id.isEmpty()) continue;
        TZQuery q(rede());
        AbreConsultaParametros(&q, rede(),
                               QStringLiteral("select recno from ") + QLatin1String(tabela) +
                                   QStringLiteral(" where recno=:d lock in share mode"),
                               {{QStringLiteral("d"), id.toLongLong()}});
        if (q.IsEmpty())
          return QStringLiteral(", a descrição ") + QLatin1String(numero) +
                 QStringLiteral(" foi excluída em outra estação: nada foi gravado !!!");
      }
    // The product locked (for update when the cell's uniqueness is checked,
    // which two workstations adding one cell must do one after the other): one
    // another workstation deleted since refuses the cell.
    if (Trava)
      if (const QString excluido = produtoDaLinhaExcluido(rede(), idEstoque, produto, id2.isEmpty());
          !excluido.isEmpty())
        return excluido;
    if (id2.isEmpty()) {
      const QString trava = Trava ? QStringLiteral(" for update") : QString();
      TZQuery q(rede());
      AbreConsultaParametros(&q, rede(),
                             QStringLiteral("select recno from grade where id_estoque=:p and id_gradedesc1=:d and "
                                            "(id_gradedesc2 is null or id_gradedesc2=0) and recno<>:r limit 1") +
                                 trava,
                             {{QStringLiteral("p"), idEstoque.toLongLong()},
                              {QStringLiteral("d"), id1.toLongLong()},
                              {QStringLiteral("r"), recno.toLongLong()}});
      if (!q.IsEmpty()) return QStringLiteral(", já existe essa descrição na grade !!!");
    }
    if (barras.isEmpty()) return QString();
    const BarrasEmUso uso = ProcuraBarras(rede(), barras, empresaGuardadaDoProduto(rede(), idEstoque, Trava, QString()),
                                          {LugarBarras::Grade, recno.toLongLong()},
                                          {LugarBarras::Grade, LugarBarras::Fornecedor, LugarBarras::Codigo,
                                           LugarBarras::Unidade, LugarBarras::Referencia},
                                          Trava);
    if (!uso) return QString();
    const QString onde = uso.Lugar == LugarBarras::Grade        ? QStringLiteral(", já existe uma grade no produto [")
                         : uso.Lugar == LugarBarras::Unidade    ? QStringLiteral(", já existe uma unidade relacionada no produto [")
                         : uso.Lugar == LugarBarras::Referencia ? QStringLiteral(", já existe uma referência no produto [")
                                                                : QStringLiteral(", já existe um produto [");
    return onde + uso.Empresa + u' ' + uso.Codigo + QStringLiteral("] com esse código de fornecedor !!!");
  };
  const bool inserindo = GradeNovo.State() == dsInsert;
  const QString celula = textoDaCelula();
  GravacaoConferida gravada;
  try {
    gravada = GravaLinhaConferida(sessao_.Apelido(), &GradeNovo, QStringLiteral("grade"), emUso);
  } catch (const EDatabaseError& e) {
    recusa(QStringLiteral(", não foi possível gravar o registro !!!\r\n") + e.Message(), grade);
  }
  if (!gravada.Recusa.isEmpty()) recusa(gravada.Recusa, grade);
  if (inserindo)
    GravaLog(AutorDaSessao(sessao_), QStringLiteral("Inclusão de grade"), QStringLiteral("Usuário ") + sessao_.Apelido() + u' ' + celula);
  else GravaLog(AutorDaSessao(sessao_), QStringLiteral("Alteração de grade"), u' ' + celula);
  ReabreNaLinha(&GradeNovo, gravada.Recno);
}

void TEstoqueArquivos::GradeNovoBeforeDelete(TDataSet*) {
  const QString grade = QStringLiteral("DbgGradeNovo");
  if (!temDireito(QStringLiteral("gradeexcluir")))
    recusa(QStringLiteral(", você não tem direito a excluir itens da grade  !!!"), grade);
  const QString comLancamentos =
      QStringLiteral(", não é possível excluir esta grade pois existem lançamentos em movimentação de grade, "
                     "será necessário excluir o movimento primeiro antes de excluir a grade to você não tem "
                     "direito a excluir itens da grade  !!!");
  const QString recno = texto(&GradeNovo, "recno");
  if (existeDetalhe(rede(), QStringLiteral("select recno from grademovimento where id_grade=") + EntreAspas(recno) +
                    QStringLiteral(" limit 1")))
    recusa(comLancamentos, grade);
  // The check made again with the cell's row locked, in the posting that deletes
  // it: a movement another workstation posted on the cell since the check above
  // keeps the cell.
  bool movimentada = false;
  ExecutaLancamento([&] {
    TZQuery q(rede());
    AbreConsultaParametros(&q, rede(), QStringLiteral("select recno from grade where recno=:r for update"),
                           {{QStringLiteral("r"), recno.toLongLong()}});
    AbreConsultaParametros(&q, rede(),
                           QStringLiteral("select recno from grademovimento where id_grade=:r limit 1 "
                                          "lock in share mode"),
                           {{QStringLiteral("r"), recno.toLongLong()}});
    movimentada = !q.IsEmpty();
    if (!movimentada)
      ExecutaSqlLancamento(QStringLiteral("delete from grade where recno=:r"), {{QStringLiteral("r"), recno.toLongLong()}},
                           rede());
  });
  if (movimentada) recusa(comLancamentos, grade);
  GravaLog(AutorDaSessao(sessao_), QStringLiteral("exclusão de grade"), textoDaCelula());
}

// ---- Related units, hourly prices, quotations

void TEstoqueArquivos::CotacaoBeforeInsert(TDataSet* Dados) {
  if (campo("codigo").trimmed().isEmpty()) {
    selecionaColuna(QStringLiteral("codigo"));
    MostraMensagem(QStringLiteral("Código do Produto não pode Ficar em Branco !!!"), kAtencao, QStringLiteral("OK"), 0,
                   clRed, 0, 0, controle(QStringLiteral("DbgEstoque")));
    Abort();
  }
  // A new unit or hour of a stored product is a new price the till charges, so
  // it needs the right to alter the product, as an edit of one does; the units
  // of a product being included go with its inclusion.
  if ((Dados == &EstUnidade || Dados == &PrecoHora) && Estoque.State() != dsInsert &&
      !liberado(QStringLiteral("BtAlterar")))
    recusa(QStringLiteral(" você não tem direito a alterar esse arquivo !!!"),
           Dados == &EstUnidade ? QStringLiteral("DbgEstoqueUnidade") : QStringLiteral("DbgPrecoHora"));
  gravaProdutoPendente();
}

void TEstoqueArquivos::EstUnidadeAfterInsert(TDataSet* Dados) {
  status(0, QStringLiteral("Inclusão"));
  Dados->FieldByName(QStringLiteral("id_estoque"))->SetAsString(campo("recno"));
  if (Dados == &EstUnidade) EstUnidade.FieldByName(QStringLiteral("empresa"))->SetAsString(campo("empresa"));
}

void TEstoqueArquivos::EstUnidadeBeforeEdit(TDataSet* Dados) {
  // A user who may not alter the product (its alter button off) may not alter
  // the prices of its units or hours either: they are what the till charges.
  if (!liberado(QStringLiteral("BtAlterar")))
    recusa(QStringLiteral(" você não tem direito a alterar esse arquivo !!!"),
           Dados == &EstUnidade ? QStringLiteral("DbgEstoqueUnidade") : QStringLiteral("DbgPrecoHora"));
  bool& perguntado = Dados == &EstUnidade ? unidadeConfirmada_ : precoHoraConfirmado_;
  if (perguntado) return;
  if (MostraMensagem(sessao_.Apelido() + QStringLiteral(", deseja realmente alterar este arquivo ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
    Abort();
  perguntado = true;
}

void TEstoqueArquivos::EstUnidadeCalcFields(TDataSet* Dados) {
  if (Dados == &PrecoHora) {
    PrecoHora.FieldByName(QStringLiteral("semanastr"))->SetAsString(NomeDoDia(texto(&PrecoHora, "diasemana")));
    return;
  }
  const UnidadeRelacionada u = CalculaUnidade(Estoque.FieldByName(QStringLiteral("SALDO"))->AsFloat(),
                                              EstUnidade.FieldByName(QStringLiteral("qtde"))->AsFloat(),
                                              Estoque.FieldByName(QStringLiteral("PRECOCUSTO"))->AsFloat(),
                                              Estoque.FieldByName(QStringLiteral("CUSTOMEDIO"))->AsFloat());
  EstUnidade.FieldByName(QStringLiteral("undrelacao"))->SetAsString(QStringLiteral(" x ") + campo("unidade"));
  // Written as the costs beside it are, with the decimal comma.
  const auto custo = [](const std::optional<double>& v) {
    return v ? FormatFloat(QStringLiteral("#,##0.00"), *v) : QString();
  };
  EstUnidade.FieldByName(QStringLiteral("saldo"))->SetAsString(u.Saldo ? FloatToStr(*u.Saldo) : QString());
  EstUnidade.FieldByName(QStringLiteral("custo"))->SetAsString(custo(u.Custo));
  EstUnidade.FieldByName(QStringLiteral("customedio"))->SetAsString(custo(u.CustoMedio));
}

TEstoqueArquivos::UnidadeRelacionada TEstoqueArquivos::CalculaUnidade(double Saldo, double Qtde, double Custo,
                                                                      double CustoMedio) {
  UnidadeRelacionada u;
  if (Saldo > 0 && Qtde > 0) u.Saldo = Saldo / Qtde;
  if (Qtde > 0) {
    if (Qtde * Custo > 0) u.Custo = Qtde * Custo;
    if (Qtde * CustoMedio > 0) u.CustoMedio = Qtde * CustoMedio;
  }
  return u;
}

void TEstoqueArquivos::EstUnidadeBeforePost(TDataSet*) {
  const auto refusa = [this](const char* Coluna, const QString& Texto) {
    try {
      if (tela_) tela_->SelecionaColuna(QStringLiteral("DbgEstoqueUnidade"), QString::fromLatin1(Coluna));
    } catch (...) {
    }
    recusa(Texto, QStringLiteral("DbgEstoqueUnidade"), QStringLiteral("OK"));
  };
  if (!existeDetalhe(rede(), QStringLiteral("select recno from unidade where descricao=") +
                     EntreAspas(texto(&EstUnidade, "unidade")) + QStringLiteral(" limit 1")))
    refusa("unidade", QStringLiteral(", unidade não cadastrada !!!"));
  if (EstUnidade.FieldByName(QStringLiteral("qtde"))->AsFloat() <= 0)
    refusa("qtde", QStringLiteral(", quantidade tem que ser maior que zero !!!"));
  double soma = 0;
  for (const char* c : {"precovenda", "precopromocao", "precorevenda", "precopromocaorevenda"})
    soma += EstUnidade.FieldByName(QString::fromLatin1(c))->AsFloat();
  if (soma <= 0) refusa("precovenda", QStringLiteral(", preencha algum preço !!!"));
  // The barcode free in every place the till finds a product by, checked now
  // and again under lock in the posting that writes the row: a product, cell,
  // unit or reference another workstation stored with it meanwhile refuses this
  // one, and the till never finds two products by one barcode.
  const QString barras = texto(&EstUnidade, "codigofornecedor");
  // The barcode is the till's in the company of the unit's product as it is
  // stored, read again under lock in the posting: the company the unit row
  // copied when it was made stays behind when the product moves to another
  // company, where a barcode of that company's products would be taken twice.
  const QString idEstoque = texto(&EstUnidade, "id_estoque");
  const DonoBarras dono{LugarBarras::Unidade, texto(&EstUnidade, "recno").toLongLong()};
  const QString unidade = texto(&EstUnidade, "unidade");
  const QString produto = campo("empresa") + u' ' + campo("codigo");
  const auto emUso = [&](bool Trava) -> QString {
    if (Trava)
      if (const QString excluido = produtoDaLinhaExcluido(rede(), idEstoque, produto, false); !excluido.isEmpty())
        return sessao_.Apelido() + excluido;
    // The unit found above, read again under a shared lock in the posting: one
    // another workstation deleted since (its delete finding no row of it then)
    // refuses the row instead of storing a unit the unit table no longer holds.
    if (Trava) {
      TZQuery q(rede());
      AbreConsultaParametros(&q, rede(),
                             QStringLiteral("select recno from unidade where descricao=:u limit 1 lock in share mode"),
                             {{QStringLiteral("u"), unidade}});
      if (q.IsEmpty())
        return sessao_.Apelido() + QStringLiteral(", a unidade [") + unidade +
               QStringLiteral("] foi excluída em outra estação: nada foi gravado !!!");
    }
    if (barras.isEmpty()) return QString();
    const BarrasEmUso uso =
        ProcuraBarras(rede(), barras, empresaGuardadaDoProduto(rede(), idEstoque, Trava, campo("empresa")), dono,
                      {LugarBarras::Codigo, LugarBarras::Fornecedor, LugarBarras::Unidade, LugarBarras::Grade,
                       LugarBarras::Referencia},
                      Trava);
    return uso ? sessao_.Apelido() + QStringLiteral(" já existe este código definido no ítem registro [") +
                     QString::number(uso.Produto) + QStringLiteral("] impossível duplicar !!!")
               : QString();
  };
  GravacaoConferida gravada;
  try {
    gravada = GravaLinhaConferida(sessao_.Apelido(), &EstUnidade, QStringLiteral("estoqueunidade"), emUso);
  } catch (const EDatabaseError& e) {
    recusa(QStringLiteral(", não foi possível gravar o registro !!!\r\n") + e.Message(),
           QStringLiteral("DbgEstoqueUnidade"), QStringLiteral("ERRO"));
  }
  if (!gravada.Recusa.isEmpty()) {
    MostraMensagem(gravada.Recusa, kAtencao, QStringLiteral("OK"), 0, clRed, 0, 0,
                   controle(QStringLiteral("DbgEstoqueUnidade")));
    Abort();
  }
  // The row is stored: the list is read again on it and the post has nothing
  // left to write.
  ReabreNaLinha(&EstUnidade, gravada.Recno);
  Gravado(&EstUnidade);
}

void TEstoqueArquivos::HoraValida(TField* Campo, const QString& Texto) {
  const QString t = Texto.trimmed();
  if (!t.isEmpty() && !QTime::fromString(t, QStringLiteral("HH:mm")).isValid() &&
      !QTime::fromString(t, QStringLiteral("HH:mm:ss")).isValid()) {
    Campo->Clear();
    recusa(QStringLiteral(", hora inválida !!!"), QStringLiteral("DbgPrecoHora"), QStringLiteral("OK"));
  }
  Campo->SetAsString(t);
}

void TEstoqueArquivos::PrecoHoraBeforePost(TDataSet*) {
  const QString inicio = PrecoHora.FieldByName(QStringLiteral("horainicio"))->AsString();
  const QString fim = PrecoHora.FieldByName(QStringLiteral("horafim"))->AsString();
  if (!inicio.isEmpty() && !fim.isEmpty() && TextoParaHora(inicio) > TextoParaHora(fim)) {
    try {
      if (tela_) tela_->SelecionaColuna(QStringLiteral("DbgPrecoHora"), QStringLiteral("horafim"));
    } catch (...) {
    }
    recusa(QStringLiteral(", hora fim não pode ser menor que hora início !!!"), QStringLiteral("DbgPrecoHora"),
           QStringLiteral("OK"));
  }
  const bool inserindo = PrecoHora.State() == dsInsert;
  if (!inserindo && PrecoHora.State() != dsEdit) return;
  // A new row is written whole, a changed one column by column (each change
  // logged), in a posting that reads the product under lock: one another
  // workstation deleted since the list was read refuses the row, which would
  // price a product no longer there. A write that did not happen keeps the row
  // as typed, in insert or edit.
  const QString idEstoque = texto(&PrecoHora, "id_estoque");
  const QString produto = campo("empresa") + u' ' + campo("codigo");
  GravacaoConferida gravada;
  try {
    gravada = GravaLinhaConferida(sessao_.Apelido(), &PrecoHora, QStringLiteral("precohora"), [&](bool Trava) {
      return Trava ? produtoDaLinhaExcluido(rede(), idEstoque, produto, false) : QString();
    });
  } catch (const EDatabaseError& e) {
    recusa(QStringLiteral(", o preço por hora não foi gravado: ") + e.Message() + QStringLiteral(" !!!"),
           QStringLiteral("DbgPrecoHora"), QStringLiteral("ERRO"));
  }
  if (!gravada.Recusa.isEmpty()) recusa(gravada.Recusa, QStringLiteral("DbgPrecoHora"));
  status(0, QStringLiteral("Gravado"));
  // The row is stored: the list is read again on it and the post has nothing
  // left to write.
  ReabreNaLinha(&PrecoHora, gravada.Recno);
  if (!inserindo) Abort();
}

void TEstoqueArquivos::CotacaoAfterInsert(TDataSet*) {
  status(0, QStringLiteral("Inclusão"));
  Cotacao.FieldByName(QStringLiteral("codigo"))->SetAsString(campo("codigo"));
  Cotacao.FieldByName(QStringLiteral("DATA"))->SetAsString(AgoraServidor(rede()).DataTexto);
}
