#pragma once
// The fixture of the header's tests: the movement data module on a type, its
// header begun by the include (the checks put in place of the guard, a row
// appended, the guard back) and posted through the dataset; the company chooser
// and the supervisor release scripted; the registers a header names.
#include <functional>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "platform/KvAbort.h"
#include "stock/EstoqueTransferenciaRegras.h"
#include "stock/tests/EstMovTeste.h"
#include "tests/support/KvGuardaGlobal.h"

namespace kvtest {

class EstMovCabecalhoTeste : public EstMovTeste {
public:
  // LOJA's active "Maria Souza" and "Revenda Ativa", and FILIAL's dismissed
  // ones of those names, entered first.
  void vendedoresDemitidosDeOutraLoja() {
    p.executa("update vendedor set empresa='LOJA' where nome='Maria Souza'");
    p.executa("update revenda set empresa='LOJA' where nome='Revenda Ativa'");
    p.executa("insert into vendedor (nome,demissao,empresa) values ('Maria Souza','2020-01-01','FILIAL')");
    p.executa("insert into revenda (nome,demissao,empresa) values ('Revenda Ativa','2020-01-01','FILIAL')");
    for (const char* t : {"vendedor", "revenda"})
      p.executa(QStringLiteral("update %1 set recno=recno+100000 where empresa='LOJA'").arg(QLatin1String(t)));
  }
  void SetUp() override {
    EstMovTeste::SetUp();
    for (const char* t : {"empresa", "caixa", "danfe", "natureza", "vendedor", "revenda", "estoque"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    p.executa("insert into empresa (descricao,id_empresa) values ('LOJA',1),('FILIAL',2)");
    p.executa("insert into natureza (codigo,descricao) values ('5102','VENDA')");
    p.executa("insert into vendedor (nome,id_vendedor,percentual) values ('Maria Souza',1,5),('Pedro Lima',2,2)");
    p.executa("insert into vendedor (nome,id_vendedor,demissao) values ('Rui Demitido',3,'2023-01-01')");
    p.executa("insert into revenda (nome,id_revenda) values ('Revenda Ativa',10)");
    p.executa("insert into revenda (nome,id_revenda,demissao) values ('Revenda Antiga',11,'2022-01-01')");
    cliente("JOSE");
    DefineEscolheEmpresa([this](const QString& Documento, const QString& Sugerida, const QString& Numero,
                                const QString&, const QString&, QString& Escolhida) {
      escolhas << Documento + u'|' + Sugerida + u'|' + Numero;
      Escolhida = empresaEscolhida;
    });
    // Who asks, the title, the right and the detail the release's log writes (a
    // refused attempt's too); no text is preset for the releaser, so a holder of
    // the right is let through.
    DefineLiberacaoSupervisorSessao([this](const SessaoCaixa* S, const QString& Titulo, const QString& Direito,
                                           const QString& Mensagem, quint8, int, double, const QString& Detalhe) {
      EXPECT_EQ(Mensagem, QString()) << Titulo.toStdString();
      liberacoes << (S ? S->Apelido() : QStringLiteral("?")) + u'|' + Titulo + u'|' + Direito + u'|' + Detalhe;
      if (aoPedirLiberacao) aoPedirLiberacao();
      return libera;
    });
  }
  void TearDown() override {
    arq_.reset();
    DefineEscolheEmpresa({});
    DefineLiberacaoSupervisor(nullptr);
  }

  // Two transfers of Qtde of product A, LOJA to FILIAL and back, each document
  // numbered by its company: each company then holds an exit and an entry of
  // the same numbers, the pairs crossing. The exit's number.
  QString transferenciasDeIdaEVolta(double Qtde) {
    GuardaGlobal multi{NumeracaoMultiEmpresa};
    NumeracaoMultiEmpresa = true;
    for (const auto& [origem, destino] : {std::pair{"LOJA", "FILIAL"}, std::pair{"FILIAL", "LOJA"}}) {
      p.executa(QStringLiteral("insert into transfere (codigo,descricao,unidade,precocusto,transfere,sugestao) values "
                               "('A','PRODUTO A','UN',10,'S',%1)")
                    .arg(Qtde));
      const QString r =
          EfetivaTransferencia(SessaoDoPrograma(), QString::fromLatin1(origem), QString::fromLatin1(destino)).Texto;
      EXPECT_TRUE(r.contains(QLatin1String("Sucesso"))) << r.toStdString();
    }
    const QString si = valor("select numero from venda where empresa='LOJA' and tipo='5'");
    EXPECT_EQ(valor("select numero from venda where empresa='FILIAL' and tipo='5'"), si);
    return si;
  }
  // A customer with further columns as "col=value,...".
  void cliente(const QString& Nome, const QString& Extra = QString()) {
    p.executa(QStringLiteral("insert into cliente (fantasia) values ('%1')").arg(Nome));
    if (!Extra.isEmpty()) p.executa(QStringLiteral("update cliente set %1 where fantasia='%2'").arg(Extra, Nome));
  }

  // The module on a type, its list open, as the screen leaves it.
  void abre(const QString& Tipo, const QStringList& Direitos = {},
            const std::function<void(SessaoMovimento&)>& Ajuste = {}, bool Historico = false) {
    arq_.reset();
    sessao_ = sessao(Direitos);
    sessao_.Base.Maquina = QStringLiteral("07");
    if (Ajuste) Ajuste(sessao_);
    mov_ = {};
    mov_.Historico = Historico;
    arq_ = std::make_unique<TEstoqueArq>(tela_, mov_, sessao_);
    ContextoTipo ctx;
    ctx.Sessao = &sessao_;
    ctx.Historico = Historico;
    const ConfiguracaoTipo cfg = ConfiguraTipo(Tipo, ctx);
    mov_.Tipo = cfg.Tipo;
    mov_.Lista.CampoOrdemItens = cfg.CampoOrdemItens;
    arq_->AplicaTipo(cfg);
    arq_->MontaMovimento(QStringLiteral("data"));
    arq_->Venda.AfterScroll = [this](TDataSet*) { arq_->ScrollVenda(); };
    arq_->ScrollVenda();
  }
  // The include of a header (false when it was refused).
  bool inclui() {
    try {
      arq_->IncluiLinha(arq_->Venda);
      return true;
    } catch (const EAbort&) {
      return false;
    }
  }
  // Posting the header (false when it was refused).
  bool grava() {
    try {
      arq_->Venda.Post();
      return true;
    } catch (const EAbort&) {
      return false;
    }
  }
  // A field set as the screen sets it (false when a rule refused).
  bool define(const char* Campo, const QString& Valor, bool Texto = false) {
    try {
      TField* f = arq_->Venda.FieldByName(QString::fromLatin1(Campo));
      if (Texto) f->SetText(Valor);
      else f->SetAsString(Valor);
      return true;
    } catch (const EAbort&) {
      return false;
    }
  }
  bool edita() {
    try {
      arq_->Venda.Edit();
      return true;
    } catch (const EAbort&) {
      return false;
    }
  }
  QString campo(const char* Nome) const { return arq_->Venda.FieldByName(QString::fromLatin1(Nome))->AsString(); }
  QString ultima() const { return p.roteiro.textos().isEmpty() ? QString() : p.roteiro.textos().last(); }
  int linhasVenda() const { return valor("select count(*) from venda").toInt(); }
  // The next number of the kind's counter column.
  QString proximo(const char* Prefixo, const char* Coluna) const {
    return QStringLiteral("%1-%2/07").arg(QLatin1String(Prefixo)).arg(
        valor(QStringLiteral("select coalesce(%1,0)+1 from contador").arg(QLatin1String(Coluna))).toInt(), 8, 10,
        QChar(u'0'));
  }

  SessaoMovimento sessao_;
  MovimentoEmCurso mov_;
  TelaMovimentoTeste tela_;
  std::unique_ptr<TEstoqueArq> arq_;
  QString empresaEscolhida = QStringLiteral("LOJA");
  QStringList escolhas, liberacoes;
  bool libera = true;
  // Run while the supervisor's release is asked (the dialog open).
  std::function<void()> aoPedirLiberacao;
};

}  // namespace kvtest
