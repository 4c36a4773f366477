#include "common/SessaoPrograma.h"

#include "common/UntFuncoesGenericas_Direitos.h"
#include "db/KvConnect.h"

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
