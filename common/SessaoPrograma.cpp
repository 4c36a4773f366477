#include "common/SessaoPrograma.h"

#include "common/UntFuncoesGenericas_Direitos.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Maquina.h"

SessaoPrograma SessaoDoPrograma() {
  SessaoPrograma s;
  s.Login = LoginAtual();
  s.Empresa = EmpresaLogada;
  s.Maquina = NumeroMaquina;
  s.TabelaConfig = TabelaConfigMaquina;
  s.Sistema = SistemaEmExecucao();
  s.Modulo = ModuloEmExecucao();
  if (KvDb) {
    s.Rede = &KvDb->Rede;
    s.Local = &KvDb->Local;
    s.Tmp = &KvDb->Tmp;
  }
  s.Direitos = DireitosDoLogado();
  if (Variaveis) {
    s.OpcoesLocais = Variaveis->ListaConfigLocal;
    s.OpcoesRede = Variaveis->ListaConfigRede;
    s.CampoConversao = Variaveis->CampoConversao;
    s.EmpresasVisiveis = Variaveis->EmpresaVisivel;
    s.EmpresasGrupo = Variaveis->EmpresaGrupo;
    s.Aparencia.Cor = Variaveis->CorSolida.Color;
    s.Aparencia.CorFonte = Variaveis->CorSolida.FontColor;
    s.Aparencia.LogoEmpresa = Variaveis->LogoEmpresa.Picture();
    s.Aparencia.LogoSistema = Variaveis->LogoKelvor.Picture();
    s.Aparencia.Degradee = Variaveis->DegradeePadrao.Picture();
    s.Aparencia.CorFonteDegradee = Variaveis->CorLetraDegradee.FontColor;
  }
  return s;
}

void ExigeNumeroCaixaDoPrograma() { ExigeNumeroCaixa(NumeroMaquina, ApelidoLogado); }

// A program still without its connection module is refused as every routine on the
// program's connections refuses it (kv::sql::modulo), never run on a null module.
void ExigeEmpresaPadraoDoPrograma() { ExigeEmpresaPadrao(kv::sql::modulo(), EmpresaLogada, ApelidoLogado); }

void MontaEmpresasVisiveisDoPrograma() {
  // Emptied before the reading, as ever: a reading that ends half-way leaves none.
  Variaveis->EmpresaVisivel.clear();
  Variaveis->EmpresaGrupo.clear();
  const QString tabela = NomeTabelaMaquina(QStringLiteral("tempempresav"));
  const EmpresasDoUsuario empresas = MontaEmpresasVisiveis(kv::sql::modulo(), LoginAtual(), tabela);
  Variaveis->EmpresaGrupo = empresas.Grupo;
  Variaveis->EmpresaVisivel = empresas.Visiveis;
  FiltroEmpresasVisiveis = empresas.Filtro;
}
